# Makes the Android package's art as the Gradle build does (cmake/AndroidArt.cmake) and checks
# it as the game would: the art check of the desktop program passes on it, the music is there as
# OGG only, and nothing names the WAV that stayed behind.
#
# cmake -DROOT=<repository> -DLOCKROOM=<program> -DOUT=<dir> -P check_packaged_art.cmake

cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE=${ROOT}/art -DDEST=${OUT}
                        -P "${ROOT}/cmake/AndroidArt.cmake" RESULT_VARIABLE _rc ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "making the Android art failed:\n${_err}")
endif()

file(STRINGS "${OUT}/index.txt" _index)
if(NOT "sounds/bgsound.ogg" IN_LIST _index OR "sounds/bgsound.wav" IN_LIST _index)
  message(FATAL_ERROR "the packaged index should list the music as OGG only")
endif()
file(GLOB_RECURSE _documents "${OUT}/*.json")
foreach(_doc IN LISTS _documents)
  file(READ "${_doc}" _text)
  if(_text MATCHES "sounds/bgsound\\.wav")
    message(FATAL_ERROR "${_doc} still names the WAV")
  endif()
endforeach()

execute_process(COMMAND "${LOCKROOM}" --check-art --art "${OUT}" RESULT_VARIABLE _rc OUTPUT_VARIABLE _out
                ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "the art check fails on the packaged art:\n${_out}${_err}")
endif()
message(STATUS "${_out}")
