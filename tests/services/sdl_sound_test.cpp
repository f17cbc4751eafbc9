#include "platform/sdl/sdl_sound.h"
#include "platform/assets/sdl/rwops_source.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <string>

namespace lockroom {
namespace {

// A library of the game's real sound files plus the faults a broken art folder can have.
ClipLibrary gameSounds() {
  ClipLibrary library;
  library.useAssets(openAssetFolder(LOCKROOM_ART_DIR).source);
  library.addSound({"Button", "sounds/button.wav", 100, "shell"});
  library.addSound({"bgSound", "sounds/bgsound.wav", 8000, "shell"});
  library.addSound({"Gone", "sounds/no-such-file.wav", 100, "shell"});
  library.addSound({"NotSound", "fonts/LICENSE", 100, "shell"});  // not a wave file
  return library;
}

void playEverything(SdlSound& sound) {
  sound.play("Button");
  sound.play("bgSound", std::numeric_limits<int>::max());
  sound.play("Gone");
  sound.play("Gone");  // a failed load is not retried, nor does it fail differently
  sound.play("NotSound");
  sound.play("NoSuchName");
  sound.play("");
  for (int i = 0; i < 40; ++i) sound.play("Button");  // more than there are channels
  sound.stopAll();
  sound.play("Button", 0);
  sound.play("Button", -3);
}

TEST(SdlSound, PlaysThroughADeviceWithoutSpeakers) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const ClipLibrary library = gameSounds();
  SdlSound sound(library);
  EXPECT_TRUE(sound.audible()) << SDL_GetError();
  playEverything(sound);
  sound.stopAll();
}

TEST(SdlSound, WithoutAnyDeviceStaysSilentAndWorks) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  const ClipLibrary library = gameSounds();
  SdlSound sound(library);
  EXPECT_FALSE(sound.audible());
  playEverything(sound);
  sound.stopAll();
}

// alsa-lib prints lines of its own when it has no device to open; an ALSA configuration with no
// devices at all makes that happen on any machine. What reaches standard error is then the game's
// one notice.
TEST(SdlSound, AnAlsaWithoutDevicesLeavesOneLineOfTheGamesOwn) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("lockroom-alsa-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "asound.conf") << "# no devices\n";
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("ALSA_CONFIG_PATH", (dir / "asound.conf").c_str(), 1);
  const ClipLibrary library = gameSounds();

  std::fflush(stderr);
  const int saved = ::dup(2);
  const int captured = ::open((dir / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(captured, 0);
  ::dup2(captured, 2);
  {
    SdlSound sound(library);
    EXPECT_FALSE(sound.audible());
  }
  std::cerr.flush();
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  ::close(captured);
  unsetenv("ALSA_CONFIG_PATH");

  std::ifstream in(dir / "stderr.txt");
  const std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove_all(dir);
  EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(err.rfind("lockroom: no sound: ", 0), 0u) << err;
}

TEST(SdlSound, CanBeMadeAgainAfterItWasDestroyed) {
  // The desktop makes one per run; a restart in the same process makes another.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const ClipLibrary library = gameSounds();
  for (int i = 0; i < 2; ++i) {
    SdlSound sound(library);
    EXPECT_TRUE(sound.audible()) << SDL_GetError();
    sound.play("Button");
  }
}

// The game's own sound files are in the format the mixer is opened with, so nothing is resampled.
TEST(GameSounds, AreMonoSixteenBitAt22050Hz) {
  for (const char* file : {"sounds/button.wav", "sounds/bgsound.wav"}) {
    SCOPED_TRACE(file);
    const auto path = std::filesystem::path(LOCKROOM_ART_DIR) / file;
    SDL_AudioSpec format{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    ASSERT_NE(SDL_LoadWAV(path.c_str(), &format, &data, &bytes), nullptr) << SDL_GetError();
    EXPECT_EQ(format.freq, 22050);
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.format, AUDIO_S16LSB);
    EXPECT_GT(bytes, 0u);
    EXPECT_LT(bytes, 400u * 1024u);
    SDL_FreeWAV(data);
  }
}

}  // namespace
}  // namespace lockroom
