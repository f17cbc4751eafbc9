# Goes as far toward the APK as a machine without the Android SDK can, checking each step:
#
# 1. the store's rules in the Gradle files: compileSdk and targetSdk 36 (35 at least), an Android
#    Gradle plugin that supports them (8.9.1 or later), NDK r28 or later;
# 2. the manifest merged as the Android build merges it (the package from the app's namespace,
#    the version and <uses-sdk> from the app's settings, the placeholders from the Gradle properties), with the
#    predictive-back opt-out that keeps the back key;
# 3. aapt packages it with the resources against the framework's, and the art exactly as
#    check_packaged_art.cmake made and checked it as the assets;
# 4. a native library of the host's (SDL's and the game's need the NDK) goes in stored, as the
#    Android build stores them; tools/apk_alignment.py aligns the archive for 16 KB pages and
#    checks it, and refuses the unaligned archive and a library linked for 4 KB pages;
# 5. apksigner signs it with a throwaway key made here and verifies it; the alignment holds;
# 6. aapt reads back what the phone will see: package, SDK levels, both permissions, landscape,
#    the launchable activity, the icons, the advertising application id, the game category (which
#    keeps landscape on large screens), and assets that are
#    exactly the art index's entries.
#
# cmake -DAAPT=... -DFRAMEWORK=... -DPYTHON=... -DALIGNMENT=<tools/apk_alignment.py>
#       -DAPKSIGNER=... -DKEYTOOL=... [-DZIPALIGN=...] -DLIBRARY=<.so, 16 KB> -DLIBRARY_4K=<.so, 4 KB>
#       -DPROJECT_DIR=<android/> -DART=<packaged art> -DOUT=<dir> -P check_apk_skeleton.cmake

cmake_policy(VERSION 3.25)

function(fail)
  string(JOIN "" _msg ${ARGV})
  message(FATAL_ERROR "${_msg}")
endfunction()

# Adds the library to the archive stored, as the Android build stores native libraries (-0 with
# an empty extension: nothing added is compressed; an empty argument does not survive run()).
function(add_library_stored apk)
  execute_process(COMMAND "${AAPT}" add -0 "" "${apk}" lib/x86_64/libstandin.so WORKING_DIRECTORY "${OUT}"
                  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 0)
    fail("aapt add failed (${_rc}):\n${_out}${_err}")
  endif()
endfunction()

# Runs a command; fails the check, with what it printed, unless it succeeds. Its standard output
# goes to out_var.
function(run what out_var)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err WORKING_DIRECTORY "${OUT}")
  if(NOT _rc EQUAL 0)
    fail("${what} failed (${_rc}):\n${_out}${_err}")
  endif()
  set(${out_var} "${_out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
set(_app "${PROJECT_DIR}/app")

# --- 1. the store's rules ---
file(READ "${_app}/build.gradle" _gradle)
file(READ "${PROJECT_DIR}/build.gradle" _root_gradle)
foreach(_setting namespace compileSdk minSdk targetSdk versionCode versionName ndkVersion)
  if(NOT _gradle MATCHES "\n[ ]*${_setting} \"?([a-z0-9.]+)\"?")
    fail("no ${_setting} in ${_app}/build.gradle")
  endif()
  set(_${_setting} "${CMAKE_MATCH_1}")
endforeach()
if(NOT _root_gradle MATCHES "\"com\\.android\\.application\" version \"([0-9.]+)\"")
  fail("no version of the Android Gradle plugin in ${PROJECT_DIR}/build.gradle")
endif()
set(_agp "${CMAKE_MATCH_1}")
if(_targetSdk LESS 35 OR _compileSdk LESS _targetSdk)
  fail("targetSdk ${_targetSdk}, compileSdk ${_compileSdk}: the store takes 35 at least, compiled against it")
endif()
if(_agp VERSION_LESS 8.9.1)
  fail("the Android Gradle plugin ${_agp} does not support API ${_compileSdk}")
endif()
if(_ndkVersion VERSION_LESS 28)
  fail("NDK ${_ndkVersion}: r28 or later aligns native libraries for 16 KB pages")
endif()

# --- 2. the merged manifest ---
file(STRINGS "${PROJECT_DIR}/gradle.properties" _prop REGEX "^lockroom\\.adAppId=")
string(REGEX REPLACE "^lockroom\\.adAppId=" "" _app_id "${_prop}")
if(NOT _app_id)
  fail("no lockroom.adAppId in ${PROJECT_DIR}/gradle.properties")
endif()
file(READ "${_app}/src/main/AndroidManifest.xml" _manifest)
string(REPLACE "\${adAppId}" "${_app_id}" _manifest "${_manifest}")
string(REPLACE "<manifest "
       "<manifest package=\"${_namespace}\" android:versionCode=\"${_versionCode}\" android:versionName=\"${_versionName}\" "
       _manifest "${_manifest}")
string(REGEX REPLACE "(<manifest[^>]*>)"
       "\\1\n    <uses-sdk android:minSdkVersion=\"${_minSdk}\" android:targetSdkVersion=\"${_targetSdk}\" />"
       _manifest "${_manifest}")
if(_manifest MATCHES "\\\${")
  fail("a placeholder of the manifest is left unfilled")
endif()
if(NOT _manifest MATCHES "<application[^>]*android:enableOnBackInvokedCallback=\"false\"")
  fail("the manifest does not opt out of predictive back: with targetSdk ${_targetSdk} the back key would not reach the game")
endif()
file(WRITE "${OUT}/AndroidManifest.merged.xml" "${_manifest}")
# Debian's framework resources are API 29's, which has no enableOnBackInvokedCallback (API 33):
# the copy aapt packages goes without it.
string(REPLACE "android:enableOnBackInvokedCallback=\"false\"" "" _packaged "${_manifest}")
file(WRITE "${OUT}/AndroidManifest.xml" "${_packaged}")

# --- 3. resources and assets ---
run("aapt package" _ "${AAPT}" package -f -M "${OUT}/AndroidManifest.xml" -S "${_app}/src/main/res" -A "${ART}"
    -I "${FRAMEWORK}" -F "${OUT}/base.apk")

# --- 4. a native library, stored, and the alignment ---
file(MAKE_DIRECTORY "${OUT}/lib/x86_64")
file(COPY_FILE "${LIBRARY}" "${OUT}/lib/x86_64/libstandin.so")
file(COPY_FILE "${OUT}/base.apk" "${OUT}/with-4k-library.apk")
add_library_stored(base.apk)
execute_process(COMMAND "${PYTHON}" "${ALIGNMENT}" check "${OUT}/base.apk" RESULT_VARIABLE _rc ERROR_VARIABLE _err)
if(_rc EQUAL 0 OR NOT _err MATCHES "lib/x86_64/libstandin\\.so: stored data at offset [0-9]+, not a multiple of 16384")
  fail("the alignment check passes an archive whose library is not on a 16 KB boundary:\n${_err}")
endif()
run("aligning the archive" _ "${PYTHON}" "${ALIGNMENT}" align base.apk aligned.apk)
run("the alignment check of the aligned archive" _ "${PYTHON}" "${ALIGNMENT}" check aligned.apk)
if(ZIPALIGN)  # Debian's zipalign checks 4 KB pages only (-p); a second reader of the same archive
  run("zipalign -c -p 4" _ "${ZIPALIGN}" -c -p 4 aligned.apk)
endif()

file(COPY_FILE "${LIBRARY_4K}" "${OUT}/lib/x86_64/libstandin.so")
add_library_stored(with-4k-library.apk)
run("aligning the archive" _ "${PYTHON}" "${ALIGNMENT}" align with-4k-library.apk with-4k-library.aligned.apk)
execute_process(COMMAND "${PYTHON}" "${ALIGNMENT}" check "${OUT}/with-4k-library.aligned.apk" RESULT_VARIABLE _rc
                ERROR_VARIABLE _err)
if(_rc EQUAL 0 OR NOT _err MATCHES "libstandin\\.so: a LOAD segment aligned to 0x1000, not to 0x4000")
  fail("the alignment check passes a library linked for 4 KB pages:\n${_err}")
endif()

# --- 5. signed with a throwaway key ---
string(RANDOM LENGTH 24 _password)
set(ENV{LOCKROOM_THROWAWAY_KEY_PASSWORD} "${_password}")
run("keytool" _ "${KEYTOOL}" -genkeypair -keystore throwaway.p12 -storetype PKCS12
    -storepass:env LOCKROOM_THROWAWAY_KEY_PASSWORD -alias throwaway -keyalg RSA -keysize 2048 -validity 1
    -dname "CN=Lockroom throwaway test key")
run("apksigner sign" _ "${APKSIGNER}" sign --ks throwaway.p12 --ks-pass env:LOCKROOM_THROWAWAY_KEY_PASSWORD
    --out signed.apk aligned.apk)
unset(ENV{LOCKROOM_THROWAWAY_KEY_PASSWORD})
run("apksigner verify" _verified "${APKSIGNER}" verify -v signed.apk)
if(NOT _verified MATCHES "Verified using v2 scheme \\(APK Signature Scheme v2\\): true")
  fail("the signed APK does not verify with APK Signature Scheme v2:\n${_verified}")
endif()
run("the alignment check of the signed APK" _ "${PYTHON}" "${ALIGNMENT}" check signed.apk)

# --- 6. what the phone will see ---
run("aapt dump badging" _badging "${AAPT}" dump badging signed.apk)
run("aapt dump xmltree" _tree "${AAPT}" dump xmltree signed.apk AndroidManifest.xml)
set(_missing "")
foreach(_expect
    "package: name='${_namespace}' versionCode='${_versionCode}' versionName='${_versionName}'"
    "sdkVersion:'${_minSdk}'"
    "targetSdkVersion:'${_targetSdk}'"
    "uses-permission: name='android.permission.INTERNET'"
    "uses-permission: name='android.permission.ACCESS_NETWORK_STATE'"
    "uses-implied-feature: name='android.hardware.screen.landscape'"
    "launchable-activity: name='${_namespace}.LockroomActivity'"
    "application-label:'Lockroom'"
    "native-code: 'x86_64'")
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
# appCategory game is 0: large screens keep the landscape orientation of a game that targets 36.
if(NOT _tree MATCHES "android:appCategory\\([^)]*\\)=\\(type 0x10\\)0x0")
  list(APPEND _missing "appCategory game")
endif()
string(FIND "${_tree}" "com.google.android.gms.ads.APPLICATION_ID" _at_key)
string(FIND "${_tree}" "\"${_app_id}\"" _at_value)
if(_at_key LESS 0 OR _at_value LESS 0)
  list(APPEND _missing "the advertising application id ${_app_id} as meta-data")
endif()
if(_missing)
  string(JOIN "\n  " _list ${_missing})
  fail("the APK lacks:\n  ${_list}\n${_badging}")
endif()

# The assets: the index's entries and the index itself, nothing more, nothing less.
run("aapt list" _listing "${AAPT}" list signed.apk)
string(REPLACE "\n" ";" _entries "${_listing}")
set(_assets "")
foreach(_entry IN LISTS _entries)
  if(_entry MATCHES "^assets/(.+)$")
    list(APPEND _assets "${CMAKE_MATCH_1}")
  endif()
endforeach()
file(STRINGS "${ART}/index.txt" _index)
list(FILTER _index EXCLUDE REGEX "^(#|$)")
set(_expected ${_index} index.txt)
set(_absent ${_expected})
list(REMOVE_ITEM _absent ${_assets})
set(_extra ${_assets})
list(REMOVE_ITEM _extra ${_expected})
if(_absent OR _extra)
  fail("the APK's assets are not the art index's entries: missing ${_absent}; not in the index ${_extra}")
endif()
list(LENGTH _assets _count)
message(STATUS "APK skeleton of ${_namespace}: ${_count} assets, aligned for 16 KB pages, signed and verified")
