// Frame time as the game sees it: scaled game time and unscaled real time, and the frame count.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
  float deltaTime = 0;          // this frame's game seconds (scaled)
  float unscaledDeltaTime = 0;  // this frame's seconds, ignoring timeScale
  double time = 0;              // game seconds since the engine started
  double unscaledTime = 0;
  float timeScale = 1;
  int64_t frameCount = 0;  // frames stepped so far; the first frame is 1
};

}  // namespace engine
