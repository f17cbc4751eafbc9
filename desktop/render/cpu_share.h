#pragma once

// How much of the processor the renderer's threads take: their number from the cores this
// process may run on, and the priority of the threads that work ahead, below the thread that
// draws, so that a view's first frame is not preempted by guesses at the next one.

#include <cstddef>

namespace lockroom {

// The cores this process may run on (its affinity where the system says, as under `taskset`),
// at least 1.
std::size_t usableCores();

// Threads that rasterise ahead on `cores` cores: one fewer than the cores, leaving one to the
// thread that draws, and at least one.
constexpr std::size_t aheadWorkersFor(std::size_t cores) { return cores > 1 ? cores - 1 : 1; }

// Threads, the drawing one included, that rasterise the pictures a frame needs at once: as many
// as there are cores, at most `most`.
constexpr std::size_t frameThreadsFor(std::size_t cores, std::size_t most) {
  return cores < 1 ? 1 : (cores < most ? cores : most);
}

// Lowers the calling thread's priority below that of the thread that draws. Best effort: where
// the system refuses, the thread goes on at its priority.
void yieldToTheDrawingThread();

}  // namespace lockroom
