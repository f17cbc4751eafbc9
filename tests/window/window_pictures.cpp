// Read apart from the tests: X11's headers define names (None, Status, Bool) that clash with
// ordinary code.

#include "tests/window/window_pictures.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace lockroom::test {

SurfacePtr screenPixels(SDL_Window* window) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return nullptr;
  Display* display = wm.info.x11.display;
  XWindowAttributes attributes;
  // Sends the requests still buffered on this connection and waits until the server has handled
  // them, so that the image includes them. False keeps waiting events in the queue.
  XSync(display, False);
  if (!XGetWindowAttributes(display, wm.info.x11.window, &attributes)) return nullptr;
  // The window must be viewable and the rectangle must lie on the screen, or X answers with a
  // BadMatch error.
  XImage* image = XGetImage(display, wm.info.x11.window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) return nullptr;
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, attributes.width, attributes.height, 32, kPixelFormat));
  for (int y = 0; out && y < attributes.height; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch);
    for (int x = 0; x < attributes.width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      // Shifts mask and value down together until the mask starts at bit 0, then stretches the
      // value to 0..255. With a mask of 0xF800, a value of 16 out of 31 gives 16 * 255 / 31 = 131.
      // An empty mask is turned away first, as the shifting would never end.
      const auto channel = [&](unsigned long mask) {
        if (mask == 0) return 0u;
        unsigned long v = p & mask;
        while (!(mask & 1)) mask >>= 1, v >>= 1;
        return static_cast<unsigned>(v * 255 / mask);
      };
      row[x] = 0xFF000000u | channel(image->red_mask) << 16 | channel(image->green_mask) << 8 | channel(image->blue_mask);
    }
  }
  // Reached also when the surface could not be made, so the image is freed either way.
  XDestroyImage(image);
  return out;
}

namespace {

// The window's X11 display and window, if it is one.
bool x11Window(SDL_Window* window, Display*& display, Window& w) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return false;
  display = wm.info.x11.display;
  w = wm.info.x11.window;
  return true;
}

}  // namespace

void spoil(SDL_Window* window) {
  Display* display = nullptr;
  Window w = 0;
  if (!x11Window(window, display, w)) return;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, w, &attributes)) return;
  GC gc = XCreateGC(display, w, 0, nullptr);
  XSetForeground(display, gc, 0xFF00FF);
  XFillRectangle(display, w, gc, 0, 0, static_cast<unsigned>(attributes.width), static_cast<unsigned>(attributes.height));
  XFreeGC(display, gc);
  XSync(display, False);
}

void spoilAndExpose(SDL_Window* window) {
  spoil(window);
  Display* display = nullptr;
  Window w = 0;
  if (!x11Window(window, display, w)) return;
  XClearArea(display, w, 0, 0, 0, 0, True);  // the window has no background: an Expose, no clearing
  // Passing False matters here: True would discard the Expose just asked for before SDL could read
  // it.
  XSync(display, False);
}

}  // namespace lockroom::test
