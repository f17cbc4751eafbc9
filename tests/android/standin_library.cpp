// A native library of the host's in place of the phone's in the APK skeleton check, which has no
// NDK to build the real ones: only its ELF layout (the alignment of its segments) is looked at.
extern "C" int lockroom_standin_library() { return 1; }
