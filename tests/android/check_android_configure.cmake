# Configures the whole project down its Android branches, as the Android build does, but with
# the host's compiler and stand-ins for the fetched sources (which only name their targets):
# what this checks is the build description, not the code. The game must become the library
# SDL's activity loads, and nothing of the desktop program or the tests may be configured.
#
# cmake -DROOT=<repository> -DSTUBS=<stub_sources> -DOUT=<dir> -P check_android_configure.cmake

cmake_policy(VERSION 3.25)

file(REMOVE_RECURSE "${OUT}")
set(_sources "")
foreach(_dep SDL2 SDL2_image SDL2_ttf SDL2_mixer nlohmann_json sqlite)
  string(TOUPPER "${_dep}" _upper)
  list(APPEND _sources "-DFETCHCONTENT_SOURCE_DIR_${_upper}=${STUBS}/${_dep}")
endforeach()
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${ROOT}" -B "${OUT}" -DANDROID=ON -DFETCHCONTENT_FULLY_DISCONNECTED=ON ${_sources}
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "the Android branches do not configure:\n${_out}${_err}")
endif()
if(_err MATCHES "CMake (Warning|Deprecation)")
  message(FATAL_ERROR "the Android branches configure with warnings:\n${_err}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" --build "${OUT}" --target help OUTPUT_VARIABLE _targets RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "cannot list the targets of the Android configuration")
endif()
foreach(_wanted main lockroom_android lockroom_game lockroom_window lockroom_art_files)
  if(NOT _targets MATCHES "\\.\\.\\. ${_wanted}\n")
    message(FATAL_ERROR "the Android configuration lacks the target ${_wanted}:\n${_targets}")
  endif()
endforeach()
foreach(_unwanted lockroom test_app test_android)
  if(_targets MATCHES "\\.\\.\\. ${_unwanted}\n")
    message(FATAL_ERROR "the Android configuration has the desktop's target ${_unwanted}")
  endif()
endforeach()
file(STRINGS "${OUT}/CMakeCache.txt" _id REGEX "^LOCKROOM_AD_APP_ID:")
message(STATUS "the Android branches configure (${_id})")
