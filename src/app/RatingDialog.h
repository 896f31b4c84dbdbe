// The rate-this-game prompt as a player sees it in the client: while the platform's prompt waits
// for an answer, a small dialog with five stars stands over the game; tapping a star answers the
// prompt with that rating and the dialog goes. A session shows it when its host asks
// (GameSessionOptions::platformScreens: the window, and scripts with `platform-screens on`, such as
// a session recorded in the window); otherwise a script's `rate N` answers the same prompt.
#pragma once

namespace engine {
class Engine;
}

namespace mergefort {

inline constexpr const char* kRatingDialogTemplate = "Prefab/UI/Platform/RatingPrompt";

// Shows or removes the dialog to match the prompt; call once a frame, after the game's step.
void SyncRatingDialog(engine::Engine& engine);

}  // namespace mergefort
