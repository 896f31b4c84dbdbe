// A rewarded video as a player sees it in the client: while the ad network plays one, a full
// screen stands over the game with the seconds left and a skip button. Skipping closes the video
// without its reward; watching it to the end earns the reward. Headless runs draw nothing; a
// script's `video` line says how the next video ends.
#pragma once

namespace engine {
class Engine;
}

namespace mergefort::client {

inline constexpr const char* kVideoOverlayTemplate = "Prefab/UI/Platform/VideoAd";

// Shows, updates or removes the overlay to match the network; call once a frame, after the step.
void SyncVideoOverlay(engine::Engine& engine);

}  // namespace mergefort::client
