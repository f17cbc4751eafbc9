# Packages the Android project's manifest and resources with aapt against the framework's
# resources, as the Android build does, and reads back what the phone will see. Fails on any
# aapt error and on a manifest that lacks what the game needs.
#
# cmake -DAAPT=... -DFRAMEWORK=... -DPROJECT_DIR=<android/> -DOUT=<dir> -P check_resources.cmake
#
# The Android build merges the manifest first: it adds the package (the app module's namespace)
# and fills in the placeholders (the Gradle properties). The same is done here by hand.

cmake_policy(VERSION 3.25)

function(fail)
  string(JOIN "" _msg ${ARGV})
  message(FATAL_ERROR "${_msg}")
endfunction()

set(_app "${PROJECT_DIR}/app")
file(READ "${_app}/build.gradle" _gradle)
if(NOT _gradle MATCHES "namespace \"([a-z.]+)\"")
  fail("no namespace in ${_app}/build.gradle")
endif()
set(_package "${CMAKE_MATCH_1}")
file(STRINGS "${PROJECT_DIR}/gradle.properties" _prop REGEX "^lockroom\\.adAppId=")
string(REGEX REPLACE "^lockroom\\.adAppId=" "" _app_id "${_prop}")
if(NOT _app_id)
  fail("no lockroom.adAppId in ${PROJECT_DIR}/gradle.properties")
endif()

file(READ "${_app}/src/main/AndroidManifest.xml" _manifest)
string(REPLACE "\${adAppId}" "${_app_id}" _manifest "${_manifest}")
string(REPLACE "<manifest " "<manifest package=\"${_package}\" " _manifest "${_manifest}")
if(_manifest MATCHES "\\\${")
  fail("a placeholder of the manifest is left unfilled")
endif()
file(MAKE_DIRECTORY "${OUT}")
file(WRITE "${OUT}/AndroidManifest.xml" "${_manifest}")

execute_process(
  COMMAND "${AAPT}" package -f -M "${OUT}/AndroidManifest.xml" -S "${_app}/src/main/res" -I "${FRAMEWORK}"
          -F "${OUT}/resources.apk"
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0 OR _err MATCHES "[Ee]rror")
  fail("aapt package failed (${_rc}):\n${_out}${_err}")
endif()

execute_process(COMMAND "${AAPT}" dump badging "${OUT}/resources.apk" RESULT_VARIABLE _rc OUTPUT_VARIABLE _badging
                ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  fail("aapt dump badging failed:\n${_err}")
endif()
execute_process(COMMAND "${AAPT}" dump xmltree "${OUT}/resources.apk" AndroidManifest.xml RESULT_VARIABLE _rc
                OUTPUT_VARIABLE _tree ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  fail("aapt dump xmltree failed:\n${_err}")
endif()

set(_missing "")
foreach(_expect
    "package: name='${_package}'"
    "uses-permission: name='android.permission.INTERNET'"
    "uses-permission: name='android.permission.ACCESS_NETWORK_STATE'"
    "launchable-activity: name='${_package}.LockroomActivity'"
    "application-label:'Lockroom'")
  string(FIND "${_badging}" "${_expect}" _at)
  if(_at LESS 0)
    list(APPEND _missing "${_expect}")
  endif()
endforeach()
foreach(_density 160 240 320 480 640)
  if(NOT _badging MATCHES "application-icon-${_density}:'res/mipmap-[a-z]+-v4/ic_launcher.png'")
    list(APPEND _missing "an icon for density ${_density}")
  endif()
endforeach()
# sensorLandscape is 6: either landscape, as the phone is turned.
if(NOT _tree MATCHES "android:screenOrientation\\([^)]*\\)=\\(type 0x10\\)0x6")
  list(APPEND _missing "screenOrientation sensorLandscape")
endif()
string(FIND "${_tree}" "com.google.android.gms.ads.APPLICATION_ID" _at_key)
string(FIND "${_tree}" "\"${_app_id}\"" _at_value)
if(_at_key LESS 0 OR _at_value LESS 0)
  list(APPEND _missing "the advertising application id ${_app_id} as meta-data")
endif()
if(_missing)
  string(JOIN "\n  " _list ${_missing})
  fail("the packaged manifest lacks:\n  ${_list}\n${_badging}")
endif()
message(STATUS "aapt packaged ${_package}: manifest and resources are sound")
