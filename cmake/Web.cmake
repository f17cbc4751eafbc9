# The web build, configured with Emscripten's toolchain by tools/web. The libraries come built
# for the web from Debian's source packages (LOCKROOM_WEB_PREFIX, the cache folder of the build
# tree) and get the target names that the desktop's packages give them, so that the subsystems'
# CMakeLists stay the same on both.
set(LOCKROOM_WEB_PREFIX "" CACHE PATH "Where tools/web installed the libraries built for the web")
if(NOT LOCKROOM_WEB_PREFIX)
  message(FATAL_ERROR "LOCKROOM_WEB_PREFIX is not set: the web build is configured by tools/web")
endif()
enable_language(C)
list(PREPEND CMAKE_FIND_ROOT_PATH "${LOCKROOM_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${LOCKROOM_WEB_PREFIX}")

# No tests of the game, floor programs or desktop program here: the page is the program.
set(BUILD_TESTING OFF CACHE BOOL "" FORCE)
set(LOCKROOM_BENCH OFF CACHE BOOL "" FORCE)
enable_testing()  # the page's own tests in Chromium (web/CMakeLists.txt)

# The renderer rasterises on worker threads: everything is built with them.
add_compile_options(-pthread)
add_link_options(-pthread)

find_package(SDL2 REQUIRED CONFIG)
find_package(Threads REQUIRED)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2::SDL2-static)

# The satellites by their archives: their installed CMake files look for the libraries of
# loaders that were left out (libpng for stb_image's PNG among them).
function(lockroom_web_library name archive)
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${LOCKROOM_WEB_PREFIX}/lib/${archive}"
                                           INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()
lockroom_web_library(lockroom_web_freetype libfreetype.a)
lockroom_web_library(PkgConfig::SDL2_IMAGE libSDL2_image.a PkgConfig::SDL2)
lockroom_web_library(PkgConfig::SDL2_TTF libSDL2_ttf.a PkgConfig::SDL2 lockroom_web_freetype)
lockroom_web_library(PkgConfig::SDL2_MIXER libSDL2_mixer.a PkgConfig::SDL2)

add_library(PkgConfig::SQLITE3 STATIC IMPORTED GLOBAL)
set_target_properties(PkgConfig::SQLITE3 PROPERTIES IMPORTED_LOCATION "${LOCKROOM_WEB_PREFIX}/lib/libsqlite3.a"
                                                     INTERFACE_INCLUDE_DIRECTORIES "${LOCKROOM_WEB_PREFIX}/include")
# nlohmann-json is header-only: tools/web copies Debian's headers into the prefix.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                      INTERFACE_INCLUDE_DIRECTORIES "${LOCKROOM_WEB_PREFIX}/include/json")

# What clang 14 and its libc++ lack of C++20 (web/compat/toolchain_gaps.h).
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/../web/compat/toolchain_gaps.h>")
