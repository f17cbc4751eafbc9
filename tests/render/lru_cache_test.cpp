#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/render/lru_cache.h"

namespace lockroom::test {
namespace {

struct Blob {
  std::size_t size = 0;
  std::size_t bytes() const { return size; }
};

std::vector<std::string> keys(LruCache<std::string, Blob>& cache) {
  std::vector<std::string> out;
  cache.forEach([&](const std::string& k, Blob&) { out.push_back(k); });
  return out;
}

TEST(LruCache, StaysWithinItsBytesEvictingTheLeastRecentlyUsedFirst) {
  LruCache<std::string, Blob> cache(100);
  for (const char* k : {"a", "b", "c", "d"}) {
    cache.put(k, {30});
    cache.trim();
  }
  // 120 bytes held after the fourth: the oldest went.
  EXPECT_EQ(keys(cache), (std::vector<std::string>{"d", "c", "b"}));
  EXPECT_EQ(cache.bytes(), 90u);
  // A use makes "b" the newest; the next one in pushes out "c", not "b".
  ASSERT_TRUE(cache.find("b"));
  cache.trim();
  cache.put("e", {30});
  cache.trim();
  EXPECT_EQ(keys(cache), (std::vector<std::string>{"e", "b", "d"}));
  EXPECT_FALSE(cache.find("c"));
}

TEST(LruCache, WhatTheCurrentRoundUsesStaysEvenOverTheBudget) {
  LruCache<std::string, Blob> cache(100);
  cache.put("old", {50});
  cache.trim();
  // One frame needs 160 bytes: all of it stays, the older entry goes.
  cache.put("x", {80});
  cache.put("y", {80});
  EXPECT_EQ(cache.trim(), 1u);
  EXPECT_EQ(keys(cache), (std::vector<std::string>{"y", "x"}));
  // The next frame uses only y: x goes.
  cache.find("y");
  EXPECT_EQ(cache.trim(), 1u);
  EXPECT_EQ(keys(cache), (std::vector<std::string>{"y"}));
}

TEST(LruCache, MakingRoomKeepsWhatTheLastRoundUsed) {
  LruCache<std::string, Blob> cache(100);
  cache.put("a", {40});
  cache.trim();
  cache.trim();  // a round without a
  cache.put("b", {40});
  cache.trim();  // b was used in the last round
  EXPECT_TRUE(cache.makeRoom(50));
  EXPECT_EQ(keys(cache), (std::vector<std::string>{"b"}));
  EXPECT_FALSE(cache.makeRoom(70));
  EXPECT_EQ(keys(cache), (std::vector<std::string>{"b"}));
}

}  // namespace
}  // namespace lockroom::test
