# The art as the Android package carries it: the art folder with its index (ArtIndex.cmake), but
# every sound that has an OGG beside its WAV travels as the OGG alone, and the documents name
# the OGG. The Gradle build runs it for the APK's assets; a test runs it and checks the result.
#
# cmake -DSOURCE=<art folder> -DDEST=<assets folder> -P AndroidArt.cmake

cmake_policy(VERSION 3.25)
set(_staging "${DEST}.staging")
file(REMOVE_RECURSE "${_staging}")

file(GLOB _oggs RELATIVE "${SOURCE}/sounds" "${SOURCE}/sounds/*.ogg")
set(_dropped "")
foreach(_ogg IN LISTS _oggs)
  string(REGEX REPLACE "\\.ogg$" ".wav" _wav "${_ogg}")
  if(EXISTS "${SOURCE}/sounds/${_wav}")
    list(APPEND _dropped "sounds/${_wav}")
  endif()
endforeach()

file(GLOB_RECURSE _files RELATIVE "${SOURCE}" LIST_DIRECTORIES false "${SOURCE}/*")
foreach(_f IN LISTS _files)
  if(_f IN_LIST _dropped)
    continue()
  endif()
  if(_f MATCHES "\\.json$" AND _dropped)
    file(READ "${SOURCE}/${_f}" _text)
    foreach(_wav IN LISTS _dropped)
      string(REGEX REPLACE "\\.wav$" ".ogg" _ogg "${_wav}")
      string(REPLACE "\"${_wav}\"" "\"${_ogg}\"" _text "${_text}")
    endforeach()
    file(WRITE "${_staging}/${_f}" "${_text}")
  else()
    configure_file("${SOURCE}/${_f}" "${_staging}/${_f}" COPYONLY)
  endif()
endforeach()

execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE=${_staging} -DDEST=${DEST}
                        -P "${CMAKE_CURRENT_LIST_DIR}/ArtIndex.cmake" RESULT_VARIABLE _rc)
file(REMOVE_RECURSE "${_staging}")
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "indexing the Android art failed")
endif()
