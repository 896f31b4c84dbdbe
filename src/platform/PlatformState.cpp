/*
 * Holds the pointer to the host's installed state, with a default state behind it, and translates
 * video outcomes to and from their script names.
 */
#include "platform/PlatformState.h"

namespace mergefort {

namespace {
PlatformState* installed = nullptr;
}  // namespace

const char* VideoOutcomeName(VideoOutcome outcome) {
  switch (outcome) {
    case VideoOutcome::Reward:
      return "reward";
    case VideoOutcome::Fail:
      return "fail";
    case VideoOutcome::ShowFail:
      return "showfail";
  }
  return "?";
}

std::optional<VideoOutcome> VideoOutcomeByName(std::string_view name) {
  for (VideoOutcome o : {VideoOutcome::Reward, VideoOutcome::Fail, VideoOutcome::ShowFail}) {
    // Comparing with VideoOutcomeName keeps one spelling for both directions; the match is exact,
    // so "Fail" finds nothing.
    if (name == VideoOutcomeName(o))
      return o;
  }
  return std::nullopt;
}

PlatformState& PlatformState::Current() {
  static PlatformState fallback;
  return installed != nullptr ? *installed : fallback;
}

// The state is not copied or owned: it must live until another is installed. The returned pointer
// lets the caller put the previous one back.
PlatformState* PlatformState::Install(PlatformState* state) {
  PlatformState* previous = installed;
  installed = state;
  return previous;
}

}  // namespace mergefort
