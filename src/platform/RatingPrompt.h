// The rate-this-game prompt of the platform. The game asks for it with an answer handler; the
// prompt shows until the player picks 1 to 5 stars, which goes to the handler once. Headless, a
// script's `rate N` answers it; the client draws it as a small dialog.
#pragma once

#include <functional>

namespace mergefort {

class RatingPrompt {
 public:
  using Answer = std::function<void(int starCount)>;

  static void Show(Answer onAnswer);  // replaces an unanswered prompt
  [[nodiscard]] static bool IsShowing();
  // Gives the player's rating to the waiting handler and closes the prompt. False, changing
  // nothing, when no prompt is showing or the rating is not 1 to 5.
  [[nodiscard]] static bool Rate(int starCount);
};

}  // namespace mergefort
