// The Android package carries the music as sounds/bgsound.ogg in place of the WAV
// (tools/make_sounds.py encodes it). The mixer must read it as it reads the WAV, and it must be
// the same music: an OGG left behind by a changed WAV would play the old tune on the phone.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace lockroom {
namespace {

struct Mixer {
  Mixer() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    open = Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024) == 0;
  }
  ~Mixer() {
    if (open) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  bool open = false;
};

struct Chunk {
  explicit Chunk(const char* file)
      : chunk(Mix_LoadWAV((std::filesystem::path(LOCKROOM_ART_DIR) / file).string().c_str())) {}
  ~Chunk() {
    if (chunk) Mix_FreeChunk(chunk);
  }
  Chunk(const Chunk&) = delete;
  Chunk& operator=(const Chunk&) = delete;
  Mix_Chunk* chunk;
};

TEST(PackagedMusic, TheOggIsTheWavesMusicAtItsLength) {
  Mixer mixer;
  ASSERT_TRUE(mixer.open) << Mix_GetError();
  const Chunk wav("sounds/bgsound.wav"), ogg("sounds/bgsound.ogg");
  ASSERT_NE(wav.chunk, nullptr) << Mix_GetError();
  ASSERT_NE(ogg.chunk, nullptr) << Mix_GetError();
  ASSERT_EQ(ogg.chunk->alen, wav.chunk->alen) << "the loop would not last as long";

  // The encoding loses little: the difference stays far below the music itself.
  const auto* a = reinterpret_cast<const Sint16*>(wav.chunk->abuf);
  const auto* b = reinterpret_cast<const Sint16*>(ogg.chunk->abuf);
  double signal = 0, difference = 0;
  for (Uint32 i = 0; i < wav.chunk->alen / 2; ++i) {
    signal += double(a[i]) * a[i];
    difference += double(a[i] - b[i]) * (a[i] - b[i]);
  }
  ASSERT_GT(signal, 0);
  EXPECT_LT(std::sqrt(difference / signal), 0.15);
}

}  // namespace
}  // namespace lockroom
