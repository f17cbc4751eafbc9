# Configures the whole project down its Android branches, as the Android build does, but with
# the host's compiler and stand-ins for the fetched sources (which only name their targets):
# what this checks is the build description, not the code.
#
# - With the sources given by hand (FETCHCONTENT_SOURCE_DIR_*), the game must become the library
#   SDL's activity loads, linked for 16 KB pages, and nothing of the desktop program or the tests
#   may be configured.
# - With the stand-ins packed as archives behind file:// addresses, two build trees (two ABIs)
#   fetch each archive once into the shared download folder: the second configures with the
#   addresses gone. An archive whose digest differs from its pin stops the configure, naming the
#   pin, and is not kept.
#
# cmake -DROOT=<repository> -DSTUBS=<stub_sources> -DOUT=<dir> -P check_android_configure.cmake

cmake_policy(VERSION 3.25)

file(REMOVE_RECURSE "${OUT}")
set(_deps SDL2 SDL2_image SDL2_ttf SDL2_mixer nlohmann_json sqlite)
set(_pins sdl2 sdl2_image sdl2_ttf sdl2_mixer nlohmann_json sqlite)

# Configures ROOT into OUT/<tree> with the given arguments; the result code goes to rc_var and
# what CMake printed to out_var.
function(configure tree rc_var out_var)
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${ROOT}" -B "${OUT}/${tree}" -DANDROID=ON ${ARGN}
                  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  set(${rc_var} "${_rc}" PARENT_SCOPE)
  set(${out_var} "${_out}${_err}" PARENT_SCOPE)
  if(_err MATCHES "CMake (Warning|Deprecation)")
    message(FATAL_ERROR "the Android branches configure with warnings:\n${_err}")
  endif()
endfunction()

# --- the sources given by hand ---
set(_sources "")
foreach(_dep IN LISTS _deps)
  string(TOUPPER "${_dep}" _upper)
  list(APPEND _sources "-DFETCHCONTENT_SOURCE_DIR_${_upper}=${STUBS}/${_dep}")
endforeach()
configure(given _rc _out -DFETCHCONTENT_FULLY_DISCONNECTED=ON ${_sources})
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "the Android branches do not configure:\n${_out}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" --build "${OUT}/given" --target help OUTPUT_VARIABLE _targets
                RESULT_VARIABLE _rc)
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
file(GLOB_RECURSE _link_lines "${OUT}/given/CMakeFiles/main.dir/link.txt")
if(NOT _link_lines)
  message(FATAL_ERROR "no link line of main in ${OUT}/given")
endif()
file(READ "${_link_lines}" _link)
if(NOT _link MATCHES "-Wl,-z,max-page-size=16384")
  message(FATAL_ERROR "libmain.so is not linked for 16 KB pages:\n${_link}")
endif()

# --- the sources fetched, once ---
set(_archives "${OUT}/archives")
set(_pin_lines "")
foreach(_dep _pin IN ZIP_LISTS _deps _pins)
  file(MAKE_DIRECTORY "${_archives}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E tar czf "${_archives}/${_dep}.tar.gz" "${_dep}"
                  WORKING_DIRECTORY "${STUBS}" RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "cannot pack the stand-in ${_dep}")
  endif()
  file(SHA256 "${_archives}/${_dep}.tar.gz" _digest)
  string(APPEND _pin_lines "${_pin}.url=file://${_archives}/${_dep}.tar.gz\n${_pin}.hash=SHA256=${_digest}\n")
  set(_digest_${_pin} "${_digest}")
endforeach()
file(WRITE "${OUT}/pins.properties" "${_pin_lines}")
set(_shared "${OUT}/downloads")
set(_fetching -DLOCKROOM_ANDROID_PINS=${OUT}/pins.properties -DLOCKROOM_DOWNLOAD_DIR=${_shared})

configure(abi1 _rc _out ${_fetching})
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "the Android branches do not configure from fetched archives:\n${_out}")
endif()
file(REMOVE_RECURSE "${_archives}")
configure(abi2 _rc _out ${_fetching})
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "a second build tree fetched again instead of using the shared folder:\n${_out}")
endif()
if(_out MATCHES "Fetching ")
  message(FATAL_ERROR "the second build tree fetched an archive again:\n${_out}")
endif()
file(GLOB _kept RELATIVE "${_shared}" "${_shared}/*/*.tar.gz")
list(LENGTH _kept _count)
list(LENGTH _deps _expected)
if(NOT _count EQUAL _expected)
  message(FATAL_ERROR "the shared folder holds ${_count} archives, not ${_expected}: ${_kept}")
endif()
foreach(_dep _pin IN ZIP_LISTS _deps _pins)
  if(NOT EXISTS "${_shared}/SHA256-${_digest_${_pin}}/${_dep}.tar.gz")
    message(FATAL_ERROR "${_dep} is not kept under its digest in ${_shared}: ${_kept}")
  endif()
endforeach()

# --- an archive that is not the pinned one ---
file(MAKE_DIRECTORY "${_archives}")
file(WRITE "${_archives}/SDL2.tar.gz" "not the release")
string(REPEAT "0" 64 _wrong)
string(REGEX REPLACE "sdl2\\.hash=SHA256=[0-9a-f]+" "sdl2.hash=SHA256=${_wrong}" _bad_pins "${_pin_lines}")
file(WRITE "${OUT}/bad-pins.properties" "${_bad_pins}")
configure(bad _rc _out -DLOCKROOM_ANDROID_PINS=${OUT}/bad-pins.properties -DLOCKROOM_DOWNLOAD_DIR=${_shared})
if(_rc EQUAL 0)
  message(FATAL_ERROR "an archive that does not match its digest was taken")
endif()
if(NOT _out MATCHES "\\(sdl2[ \n]+in[ \n]")
  message(FATAL_ERROR "the refused archive's pin is not named:\n${_out}")
endif()
if(EXISTS "${_shared}/SHA256-${_wrong}/SDL2.tar.gz")
  message(FATAL_ERROR "the refused archive was kept in the shared folder")
endif()

file(STRINGS "${OUT}/given/CMakeCache.txt" _id REGEX "^LOCKROOM_AD_APP_ID:")
message(STATUS "the Android branches configure (${_id}), fetch each archive once and refuse a wrong one")
