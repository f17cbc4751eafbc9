# The Android build, configured by the Gradle project in android/ with the NDK's toolchain.
# Every dependency is built from a pinned source release, fetched and checked against its
# digest, and the game becomes libmain.so, which SDL's activity loads beside SDL's libraries.
# The dependencies get the target names that the desktop's packages give them, so that the
# subsystems' CMakeLists stay the same on both.
include(FetchContent)
enable_language(C)  # SDL, its satellites and SQLite are C
set(CMAKE_POSITION_INDEPENDENT_CODE ON)  # the static libraries of the game end up in libmain.so
# Android 15 and later may run with 16 KB pages, and the store takes only apps whose native
# libraries load there: every shared library of the build (SDL's included) is linked with its
# segments aligned to 16 KB. NDK r28 does so by default; the flag keeps it so whatever NDK runs.
string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,-z,max-page-size=16384")

# The pins, shared with android/app/build.gradle: NAME.url and NAME.hash lines. A test points
# LOCKROOM_ANDROID_PINS at pins of its own.
set(LOCKROOM_ANDROID_PINS "${CMAKE_CURRENT_LIST_DIR}/../android/dependencies.properties"
    CACHE FILEPATH "The pinned source releases of the Android build")
file(STRINGS "${LOCKROOM_ANDROID_PINS}" _pins REGEX "^[a-z0-9_]+\\.(url|hash)=")
foreach(_line IN LISTS _pins)
  string(REGEX MATCH "^([a-z0-9_]+)\\.(url|hash)=(.*)$" _match "${_line}")
  set(_pin_${CMAKE_MATCH_1}_${CMAKE_MATCH_2} "${CMAKE_MATCH_3}")
endforeach()

# Each ABI and each variant is a build tree of its own; the archives are kept once for all of
# them, in a folder keyed by their digests (the Gradle build passes the same folder, where it
# also takes SDL's Java activity from).
set(LOCKROOM_DOWNLOAD_DIR "${CMAKE_CURRENT_LIST_DIR}/../android/build/downloads"
    CACHE PATH "Where the Android build keeps the archives of its pinned sources")

# The archive of a pin in the shared folder: fetched if it is not there yet, checked against its
# digest either way. Several configures may run at once (one per ABI), so the fetch is locked
# and lands under its final name only when whole and checked.
function(lockroom_archive pin out_var)
  string(REPLACE "=" "-" _key "${_pin_${pin}_hash}")
  string(REGEX REPLACE "^.*/" "" _file "${_pin_${pin}_url}")
  set(_dir "${LOCKROOM_DOWNLOAD_DIR}/${_key}")
  set(_archive "${_dir}/${_file}")
  file(MAKE_DIRECTORY "${_dir}")
  file(LOCK "${_dir}/.lock" GUARD FUNCTION TIMEOUT 3600)
  if(EXISTS "${_archive}")
    string(REGEX MATCH "^[^=]+" _algorithm "${_pin_${pin}_hash}")
    string(REGEX REPLACE "^[^=]+=" "" _expected "${_pin_${pin}_hash}")
    file(${_algorithm} "${_archive}" _actual)
    string(TOLOWER "${_expected}" _expected)
    if(NOT _actual STREQUAL _expected)
      message(STATUS "${_archive} does not match its digest; fetching it again")
      file(REMOVE "${_archive}")
    endif()
  endif()
  if(NOT EXISTS "${_archive}")
    message(STATUS "Fetching ${_pin_${pin}_url}")
    file(DOWNLOAD "${_pin_${pin}_url}" "${_archive}.part" EXPECTED_HASH "${_pin_${pin}_hash}" STATUS _status)
    list(GET _status 0 _code)
    if(NOT _code EQUAL 0)
      file(REMOVE "${_archive}.part")
      list(GET _status 1 _why)
      message(FATAL_ERROR "cannot fetch ${_pin_${pin}_url} (${pin} in ${LOCKROOM_ANDROID_PINS}): ${_why}")
    endif()
    file(RENAME "${_archive}.part" "${_archive}")
  endif()
  set(${out_var} "${_archive}" PARENT_SCOPE)
endfunction()

function(lockroom_fetch name pin)
  if(NOT _pin_${pin}_url OR NOT _pin_${pin}_hash)
    message(FATAL_ERROR "${LOCKROOM_ANDROID_PINS} has no ${pin}.url or ${pin}.hash")
  endif()
  string(TOUPPER "${name}" _upper)
  set(_url "${_pin_${pin}_url}")
  if(NOT FETCHCONTENT_SOURCE_DIR_${_upper})  # sources given by hand need no archive
    lockroom_archive(${pin} _url)
  endif()
  FetchContent_Declare(${name} URL "${_url}" URL_HASH "${_pin_${pin}_hash}" DOWNLOAD_EXTRACT_TIMESTAMP TRUE)
endfunction()

# name stands for the first of the candidate targets that the fetched project defines (some
# releases define the namespaced alias only when installed).
function(lockroom_alias name)
  foreach(_target IN LISTS ARGN)
    if(TARGET ${_target})
      add_library(${name} INTERFACE IMPORTED GLOBAL)
      target_link_libraries(${name} INTERFACE ${_target})
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "none of the targets ${ARGN} was defined by the fetched sources")
endfunction()

# No tests or benchmarks on the phone.
set(BUILD_TESTING OFF CACHE BOOL "" FORCE)
set(LOCKROOM_BENCH OFF CACHE BOOL "" FORCE)

# SDL and its satellites as shared libraries, the way SDL's activity loads them. The Gradle
# build takes SDL's Java activity from the same archive in the shared folder, so both halves come
# from the same release; the configure fetches it itself, so that a first sync of a fresh clone,
# which configures before any Gradle task has run, finds it.
set(BUILD_SHARED_LIBS ON)
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
set(SDL_TESTS OFF CACHE BOOL "" FORCE)
# SDL's activity loads libSDL2.so and so on by name, in debug builds too: no "d" suffix.
foreach(_postfix SDL_CMAKE_DEBUG_POSTFIX SDL2IMAGE_DEBUG_POSTFIX SDL2TTF_DEBUG_POSTFIX SDL2MIXER_DEBUG_POSTFIX)
  set(${_postfix} "" CACHE STRING "" FORCE)
endforeach()
lockroom_fetch(SDL2 sdl2)

# SDL2_image: PNG through stb_image and SVG through nanosvg, both inside it.
foreach(_opt SAMPLES TESTS INSTALL DEPS_SHARED VENDORED AVIF JXL TIF WEBP)
  set(SDL2IMAGE_${_opt} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2IMAGE_BACKEND_STB ON CACHE BOOL "" FORCE)
set(SDL2IMAGE_PNG ON CACHE BOOL "" FORCE)
set(SDL2IMAGE_SVG ON CACHE BOOL "" FORCE)
lockroom_fetch(SDL2_image sdl2_image)

# SDL2_ttf with the FreeType its release carries; no text shaping is needed.
set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
foreach(_opt HARFBUZZ SAMPLES INSTALL)
  set(SDL2TTF_${_opt} OFF CACHE BOOL "" FORCE)
endforeach()
lockroom_fetch(SDL2_ttf sdl2_ttf)

# SDL2_mixer: WAV, and OGG through stb_vorbis; no decoder that needs another library.
foreach(_opt SAMPLES INSTALL DEPS_SHARED VENDORED CMD FLAC MOD MIDI MP3 OPUS WAVPACK GME)
  set(SDL2MIXER_${_opt} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2MIXER_WAVE ON CACHE BOOL "" FORCE)
set(SDL2MIXER_VORBIS STB CACHE STRING "" FORCE)
lockroom_fetch(SDL2_mixer sdl2_mixer)

set(JSON_BuildTests OFF CACHE INTERNAL "")
set(JSON_Install OFF CACHE INTERNAL "")
lockroom_fetch(nlohmann_json nlohmann_json)

lockroom_fetch(sqlite sqlite)  # the amalgamation: sqlite3.c and sqlite3.h, no CMakeLists of its own

FetchContent_MakeAvailable(SDL2 SDL2_image SDL2_ttf SDL2_mixer nlohmann_json sqlite)
set(BUILD_SHARED_LIBS OFF)

add_library(lockroom_sqlite3 STATIC "${sqlite_SOURCE_DIR}/sqlite3.c")
target_include_directories(lockroom_sqlite3 SYSTEM PUBLIC "${sqlite_SOURCE_DIR}")
target_compile_definitions(lockroom_sqlite3 PRIVATE SQLITE_OMIT_LOAD_EXTENSION SQLITE_DQS=0)

lockroom_alias(PkgConfig::SDL2 SDL2::SDL2 SDL2)
lockroom_alias(PkgConfig::SDL2_IMAGE SDL2_image::SDL2_image SDL2_image)
lockroom_alias(PkgConfig::SDL2_TTF SDL2_ttf::SDL2_ttf SDL2_ttf)
lockroom_alias(PkgConfig::SDL2_MIXER SDL2_mixer::SDL2_mixer SDL2_mixer)
lockroom_alias(PkgConfig::SQLITE3 lockroom_sqlite3)
find_package(Threads REQUIRED)

# The game's library; its sources are linked here, its subsystems are added by the main list.
add_library(main SHARED "${PROJECT_SOURCE_DIR}/android/app/src/main/cpp/main.cpp")
target_link_libraries(main PRIVATE lockroom_game lockroom_window lockroom_android PkgConfig::SDL2)
lockroom_target_options(main)
