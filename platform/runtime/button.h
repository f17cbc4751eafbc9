#pragma once

// A clip as a button: wired to a tap handler and shown with the button look, and back. Wiring
// the same handler again does nothing more (Clip::addTap); the shell, the level runtime and the
// content all wire their buttons through these two.

#include "platform/runtime/clip.h"

namespace lockroom {

inline void wireButton(Clip& clip, const Handler& handler) {
  clip.setButtonLook(true);
  clip.addTap(handler);
}
// Nothing when the clip is not there.
inline void wireButton(Clip* clip, const Handler& handler) {
  if (clip) wireButton(*clip, handler);
}

// No longer wired to `handler`, and no longer shown as a button.
inline void unwireButton(Clip& clip, const Handler& handler) {
  clip.removeTap(handler);
  clip.setButtonLook(false);
}
inline void unwireButton(Clip* clip, const Handler& handler) {
  if (clip) unwireButton(*clip, handler);
}

}  // namespace lockroom
