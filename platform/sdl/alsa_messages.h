#pragma once

namespace lockroom {

// alsa-lib writes lines of its own to standard error whenever it cannot open a device (eight of
// them on a machine without sound) before SDL hands the game its one error. This turns alsa-lib's
// messages off for the process; the game then says once itself that there is no sound, and why.
// Does nothing where alsa-lib is not there.
void silenceAlsaMessages();

}  // namespace lockroom
