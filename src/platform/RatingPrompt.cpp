#include "platform/RatingPrompt.h"

#include <utility>

#include "engine/Engine.h"

namespace mergefort {

namespace {

struct PromptState {
  RatingPrompt::Answer pending;
  bool showing = false;
  bool resetArmed = false;
};

PromptState& State() {
  static PromptState state;
  if (!state.resetArmed) {
    state.resetArmed = true;
    engine::Engine::OnSessionEnd([] { State() = PromptState{}; });
  }
  return state;
}

}  // namespace

void RatingPrompt::Show(Answer onAnswer) {
  PromptState& s = State();
  s.pending = std::move(onAnswer);
  s.showing = true;
}

bool RatingPrompt::IsShowing() {
  return State().showing;
}

bool RatingPrompt::Rate(int starCount) {
  PromptState& s = State();
  if (!s.showing || starCount < 1 || starCount > 5)
    return false;
  s.showing = false;
  if (Answer answer = std::exchange(s.pending, nullptr))
    answer(starCount);
  return true;
}

}  // namespace mergefort
