# The art as the game reads it: a copy of an art folder with its index (index.txt, one asset
# name a line), which is all the game knows of what the folder holds. The game never lists a
# folder; adding a file to the art and building again is what puts it in the index.
#
# As a module: lockroom_art_folder(<target> <source folder> <built folder>) adds a target that
# brings the built folder up to date on every build.
# As a script: cmake -DSOURCE=... -DDEST=... -P ArtIndex.cmake does it once.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_policy(VERSION 3.25)
  file(GLOB_RECURSE _files RELATIVE "${SOURCE}" LIST_DIRECTORIES false "${SOURCE}/*")
  set(_assets "")
  foreach(_f IN LISTS _files)
    # Hidden files (editor and VCS leftovers) are not art; an index in the source is stale.
    if(_f MATCHES "(^|/)\\." OR _f STREQUAL "index.txt")
      continue()
    endif()
    list(APPEND _assets "${_f}")
    configure_file("${SOURCE}/${_f}" "${DEST}/${_f}" COPYONLY)
  endforeach()
  list(SORT _assets)

  # Files left from earlier builds go, so that the built folder holds what the index lists.
  file(GLOB_RECURSE _built RELATIVE "${DEST}" LIST_DIRECTORIES false "${DEST}/*")
  foreach(_f IN LISTS _built)
    if(NOT _f STREQUAL "index.txt" AND NOT _f IN_LIST _assets)
      file(REMOVE "${DEST}/${_f}")
    endif()
  endforeach()

  # Nothing of where the checkout lies goes in: the index is the same bytes on every machine.
  set(_index "# The assets of this folder, one a line, written by the build.\n")
  foreach(_f IN LISTS _assets)
    string(APPEND _index "${_f}\n")
  endforeach()
  set(_old "")
  if(EXISTS "${DEST}/index.txt")
    file(READ "${DEST}/index.txt" _old)
  endif()
  if(NOT _old STREQUAL _index)
    file(WRITE "${DEST}/index.txt" "${_index}")
  endif()
  return()
endif()

function(lockroom_art_folder target source dest)
  add_custom_target(${target} ALL
    COMMAND "${CMAKE_COMMAND}" -DSOURCE=${source} -DDEST=${dest} -P "${PROJECT_SOURCE_DIR}/cmake/ArtIndex.cmake"
    COMMENT "Indexing the art of ${source}"
    VERBATIM)
endfunction()
