/*
 * Keeps one waiting answer handler and a showing flag; Show sets both, and a valid Rate clears
 * both before it calls the handler.
 */
#include "platform/RatingPrompt.h"

#include <utility>

#include "engine/SessionState.h"

namespace mergefort {

namespace {

struct PromptState {
  RatingPrompt::Answer pending;
  bool showing = false;
};

engine::SessionState<PromptState> state{PromptState{}};

}  // namespace

void RatingPrompt::Show(Answer onAnswer) {
  PromptState& s = state.Edit();
  s.pending = std::move(onAnswer);
  s.showing = true;
}

bool RatingPrompt::IsShowing() {
  return state.Get().showing;
}

bool RatingPrompt::Rate(int starCount) {
  PromptState& s = state.Edit();
  if (!s.showing || starCount < 1 || starCount > 5)
    return false;
  s.showing = false;
  // The handler is taken out before it runs, so it can call Show again without its new prompt
  // being wiped.
  if (Answer answer = std::exchange(s.pending, nullptr))
    answer(starCount);
  return true;
}

}  // namespace mergefort
