# The keep rules of the release build (android/app/proguard-rules.pro) against what the native
# code finds by name: every class it names (org/lockroom/game/...) must be kept with all its
# members, and every method it looks up by name (with its JNI signature, or through
# callWithText) must be a
# member of such a class or named by a rule itself, as the activity's channel getters are.
#
# cmake -DROOT=<repository> -P check_keep_rules.cmake

cmake_policy(VERSION 3.25)
file(READ "${ROOT}/android/app/proguard-rules.pro" _rules)
file(GLOB _natives "${ROOT}/platform/android/*.cpp")
set(_java "${ROOT}/android/app/src/main/java/org/lockroom/game")

set(_classes "")
set(_methods "")
foreach(_file IN LISTS _natives)
  file(READ "${_file}" _code)
  string(REGEX MATCHALL "\"org/lockroom/game/[A-Za-z]+" _found "${_code}")
  foreach(_c IN LISTS _found)
    string(REGEX REPLACE "^\"org/lockroom/game/" "" _c "${_c}")
    list(APPEND _classes "${_c}")
  endforeach()
  string(REGEX MATCHALL "(\"[a-zA-Z]+\"\\)?, *(const_cast<char\\*>\\()?\"\\(|callWithText\\(\"[a-zA-Z]+\")" _found "${_code}")
  foreach(_m IN LISTS _found)
    string(REGEX MATCH "\"([a-zA-Z]+)\"" _m "${_m}")
    list(APPEND _methods "${CMAKE_MATCH_1}")
  endforeach()
endforeach()
list(REMOVE_DUPLICATES _classes)
list(REMOVE_DUPLICATES _methods)
list(REMOVE_ITEM _methods toString)  # java.lang.Object's, which a shrinker keeps
if(NOT _classes OR NOT _methods)
  message(FATAL_ERROR "found no class or method that the native code looks up: the patterns are stale")
endif()

set(_kept_sources "")
set(_problems "")
foreach(_c IN LISTS _classes)
  if(NOT _rules MATCHES "-keep (class|interface) org\\.lockroom\\.game\\.${_c} { \\*; }")
    list(APPEND _problems "the class ${_c} is not kept whole")
  endif()
  if(EXISTS "${_java}/${_c}.java")
    file(READ "${_java}/${_c}.java" _source)
    string(APPEND _kept_sources "${_source}")
  endif()
endforeach()
foreach(_m IN LISTS _methods)
  if(NOT _kept_sources MATCHES "[ ]${_m}\\(" AND NOT _rules MATCHES "[ ]${_m}\\(\\);")
    list(APPEND _problems "the method ${_m} is neither in a class kept whole nor named by a rule")
  endif()
endforeach()
if(_problems)
  string(JOIN "\n  " _list ${_problems})
  message(FATAL_ERROR "the keep rules miss what the native code finds by name:\n  ${_list}")
endif()
message(STATUS "kept: classes ${_classes}; methods ${_methods}")
