# Keeps the layers honest by their includes, as LinkChecks.cmake does by their links: each
# file of a layer's folder may include only the folders that layer may use. Run as a script at
# build time (cmake -DROOT=<source dir> -DSTAMP=<file> -P CheckIncludes.cmake); every line that
# breaks a rule is printed with its file and line, and the build stops.

# folder | the include prefixes it may use, separated by commas | why. The first folder that a file's path starts
# with decides; levels/level1/ and levels/level2/ come before levels/.
set(_rules
  "platform/|platform/|the ground layer stands on nothing of the game"
  "app/|platform/,app/|the app shell knows the level objects only through app/shell.h"
  "level/|platform/,level/,app/shell.h,app/probes.h|the level runtime is told each level's values and knows no level, and uses of the shell only app/shell.h and app/probes.h"
  "levels/level1/|platform/,level/,levels/level1/|a level's content uses the level runtime and its own folder"
  "levels/level2/|platform/,level/,levels/level2/|a level's content uses the level runtime and its own folder"
  "levels/|platform/,app/,level/,levels/|the composition root puts the shell and the levels together"
  "driver/|platform/,driver/,app/probes.h|the driver plays whatever game it is handed, through the platform's interfaces, and reads it back through app/probes.h"
)

# Whether `text` starts with one of the `prefixes`.
function(_starts_with_one text prefixes out)
  set(${out} FALSE PARENT_SCOPE)
  foreach(_prefix ${prefixes})
    string(FIND "${text}" "${_prefix}" _at)
    if(_at EQUAL 0)
      set(${out} TRUE PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

set(_broken "")
set(_checked "")
foreach(_rule ${_rules})
  # A rule is "folder|prefix,prefix|why".
  string(REPLACE "|" ";" _fields "${_rule}")
  list(GET _fields 0 _folder)
  list(GET _fields 1 _allowed)
  list(GET _fields 2 _why)
  string(REPLACE "," ";" _allowed "${_allowed}")
  file(GLOB_RECURSE _files RELATIVE "${ROOT}" "${ROOT}/${_folder}*.h" "${ROOT}/${_folder}*.cpp")
  foreach(_file ${_files})
    # Decided by an earlier, longer folder.
    _starts_with_one("${_file}" "${_checked}" _claimed)
    if(_claimed)
      continue()
    endif()
    file(STRINGS "${ROOT}/${_file}" _lines)
    set(_number 0)
    foreach(_line IN LISTS _lines)
      math(EXPR _number "${_number} + 1")
      if(NOT _line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
        continue()
      endif()
      set(_included "${CMAKE_MATCH_1}")
      _starts_with_one("${_included}" "${_allowed}" _ok)
      if(NOT _ok)
        string(REPLACE ";" ", " _may "${_allowed}")
        string(APPEND _broken "${_file}:${_number}: includes \"${_included}\", against the layers: ${_folder} may include ${_may} (${_why})\n")
      endif()
    endforeach()
  endforeach()
  list(APPEND _checked "${_folder}")
endforeach()

if(_broken)
  message(FATAL_ERROR "includes against the layers:\n${_broken}")
endif()
file(TOUCH "${STAMP}")
