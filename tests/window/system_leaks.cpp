// The window tests run against X11, OpenGL and D-Bus, whose libraries keep allocations until the
// process ends. SDL loads some of them itself and unloads them when the display closes, after
// which LeakSanitizer can no longer tell whose allocations they were. Holding them loaded for the
// life of the test program keeps their names on the reports, so they can be told apart from
// leaks of our own code, and suppressed by name.

#include <dlfcn.h>

#include <initializer_list>

namespace {

struct HoldSystemLibraries {
  HoldSystemLibraries() {
    for (const char* lib : {"libX11.so.6", "libX11-xcb.so.1", "libxcb.so.1", "libXext.so.6", "libXcursor.so.1",
                            "libXi.so.6", "libXrandr.so.2", "libXss.so.1", "libXfixes.so.3", "libXrender.so.1",
                            "libXinerama.so.1", "libXxf86vm.so.1", "libxkbcommon.so.0", "libdbus-1.so.3",
                            "libGL.so.1", "libGLX.so.0", "libGLX_mesa.so.0", "libglapi.so.0", "libEGL.so.1",
                            "libLLVM-15.so.1", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
      dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
  }
};

const HoldSystemLibraries kHold;

}  // namespace

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libX11.so\n"
         "leak:libX11-xcb.so\n"
         "leak:libxcb.so\n"
         "leak:libXcursor.so\n"
         "leak:libXi.so\n"
         "leak:libxkbcommon.so\n"
         "leak:libdbus-1.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libGLX.so\n"
         "leak:libGL.so\n"
         "leak:libglapi.so\n"
         "leak:libLLVM\n"
         "leak:swrast_dri.so\n";
}
