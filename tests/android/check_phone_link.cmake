# Reads the link map of the phone's entry point linked on the host (phone_link/) and fails if the
# linker took any member of the driver's archive: the phone does not play scripts, and what it
# reaches of the window's code must not bring the driver into libmain.so.
#
# cmake -DMAP=<link map> -P check_phone_link.cmake

cmake_policy(VERSION 3.25)
file(READ "${MAP}" _map)
string(REGEX MATCHALL "liblockroom_driver\\.a\\([^)]+\\)" _members "${_map}")
list(REMOVE_DUPLICATES _members)
if(_members)
  string(JOIN "\n  " _list ${_members})
  message(FATAL_ERROR "the phone's link takes the driver's code:\n  ${_list}")
endif()
string(REGEX MATCHALL "liblockroom_window\\.a\\([^)]+\\)" _window "${_map}")
if(NOT _window)
  # GNU ld's and lld's maps both name each member taken as archive.a(member)
  message(FATAL_ERROR "${MAP} names no member of the window's archive: not a link map, or the probe reaches nothing")
endif()
message(STATUS "the phone's link takes nothing of the driver")
