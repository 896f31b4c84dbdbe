// A rewarded video as a player sees it in the client: while the ad network plays one, a full
// screen stands over the game with the seconds left and a skip button. Skipping closes the video
// without its reward; watching it to the end earns the reward. A session shows it with the other
// platform screens when its host asks (GameSessionOptions::platformScreens: the window, and
// scripts with `platform-screens on`, such as a session recorded in the window); otherwise
// nothing stands over the game and a script's `video` line says how the next video ends.
#pragma once

namespace engine {
class Engine;
}

namespace mergefort {

inline constexpr const char* kVideoOverlayTemplate = "Prefab/UI/Platform/VideoAd";

// Shows, updates or removes the overlay to match the network; call once a frame, after the step.
void SyncVideoOverlay(engine::Engine& engine);

}  // namespace mergefort
