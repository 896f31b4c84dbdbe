/*
 * Simulates an ad network that loads a rewarded video, plays it and reports back by notices. Calls
 * such as ShowRewardedVideo and Skip change the shared state at once but only queue their notices
 * for a later frame. Deliver, meant to run with the seconds passed, advances the playing or
 * loading countdown, queues what follows from it and hands the due notices to the subscribed
 * handlers in queue order. A video counts as showing until its Closed notice is handed over, and
 * only then does the next one start loading.
 */
#include "platform/SimulatedAdNetwork.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "engine/Engine.h"
#include "engine/SessionState.h"
#include "platform/PlatformState.h"

namespace mergefort {

namespace {

enum class NoticeKind { Rewarded, Closed, ShowFailed, Availability, Impression };

// The code and description are filled for ShowFailed only, and available for Availability only.
struct Notice {
  NoticeKind kind;
  int64_t dueFrame = 0;  // delivered by the Deliver of this frame or a later one
  int code = 0;
  std::string description;
  bool available = false;
};

struct NetworkState {
  const void* owner = nullptr;
  SimulatedAdNetwork::Handlers handlers;
  // The first video has to load too, so none is available at the start.
  float loadLeft = SimulatedAdNetwork::kLoadSeconds;
  bool showing = false;
  bool ending = false;  // the playing video's end is decided; its notices wait for delivery
  float videoLeft = 0;
  // What the handler was last told. It starts as false, so the first notice of this kind says that
  // a video is available.
  bool reportedAvailable = false;
  bool paused = false;
  int shown = 0;
  std::deque<Notice> notices;
};

engine::SessionState<NetworkState> state{NetworkState{}};

int64_t CurrentFrame() {
  engine::Engine* e = engine::Engine::TryGet();
  return e != nullptr ? e->time().frameCount : 0;
}

// A notice caused by a call waits for the next frame's delivery.
void QueueAfterCall(Notice notice) {
  // A call made in frame 10 is reported in frame 11 at the earliest, even if Deliver still runs in
  // frame 10; the caller is never called back from inside its own call.
  notice.dueFrame = CurrentFrame() + 1;
  state.Edit().notices.push_back(std::move(notice));
}

// Availability is worked out afresh from the host's switch and the countdown, so turning ads off
// hides a loaded video at once and turning them on again brings it back without reloading.
bool Loaded(const NetworkState& s) {
  return PlatformState::Current().adsAvailable && !s.showing && s.loadLeft <= 0;
}

void EndVideo(NetworkState& s) {
  s.showing = false;
  s.ending = false;
  s.videoLeft = 0;
  s.loadLeft = SimulatedAdNetwork::kLoadSeconds;
}

void Hand(const Notice& notice) {
  // A copy: a handler may subscribe anew.
  const SimulatedAdNetwork::Handlers handlers = state.Get().handlers;
  switch (notice.kind) {
    case NoticeKind::Rewarded:
      if (handlers.rewarded)
        handlers.rewarded();
      break;
    case NoticeKind::Closed:
      // The state is reset before the handler runs, so the handler already sees no video showing
      // and the next one loading. This happens even without a handler, or the video would stay
      // open forever.
      EndVideo(state.Edit());
      if (handlers.closed)
        handlers.closed();
      break;
    case NoticeKind::ShowFailed:
      if (handlers.showFailed)
        handlers.showFailed(notice.code, notice.description);
      break;
    case NoticeKind::Availability:
      if (handlers.availabilityChanged)
        handlers.availabilityChanged(notice.available);
      break;
    case NoticeKind::Impression:
      if (handlers.impression)
        handlers.impression();
      break;
  }
}

}  // namespace

void SimulatedAdNetwork::Subscribe(const void* owner, Handlers handlers) {
  NetworkState& s = state.Edit();
  s.owner = owner;
  s.handlers = std::move(handlers);
}

void SimulatedAdNetwork::Unsubscribe(const void* owner) {
  // Only the current subscriber can remove the handlers: if B has subscribed after A, a late
  // Unsubscribe from A leaves those of B in place.
  if (state.Get().owner != owner)
    return;
  NetworkState& s = state.Edit();
  s.owner = nullptr;
  s.handlers = Handlers{};
}

bool SimulatedAdNetwork::IsRewardedVideoAvailable() {
  return Loaded(state.Get());
}

void SimulatedAdNetwork::ShowRewardedVideo() {
  NetworkState& s = state.Edit();
  // Tested before Loaded, which is also false during a video, so that the two cases report
  // different codes.
  if (s.showing) {
    QueueAfterCall({.kind = NoticeKind::ShowFailed,
                    .code = kShowErrorCode,
                    .description = "a video is already showing"});
    return;
  }
  if (!Loaded(s)) {
    QueueAfterCall(
        {.kind = NoticeKind::ShowFailed, .code = kNoFillCode, .description = "no video loaded"});
    return;
  }
  switch (PlatformState::Current().videoOutcome) {
    case VideoOutcome::ShowFail:
      // Nothing was shown, so neither the showing flag nor the shown count changes.
      s.loadLeft = kLoadSeconds;  // the broken video is thrown away
      QueueAfterCall({.kind = NoticeKind::ShowFailed,
                      .code = kShowErrorCode,
                      .description = "the video could not be played"});
      return;
    case VideoOutcome::Fail:
      s.showing = true;
      // The end is settled at once: Deliver skips the countdown, and Closed follows Impression
      // without a Rewarded.
      s.ending = true;
      ++s.shown;
      QueueAfterCall({.kind = NoticeKind::Impression});
      QueueAfterCall({.kind = NoticeKind::Closed});
      return;
    case VideoOutcome::Reward:
      s.showing = true;
      // Deliver counts this down and queues the end of the video when it reaches 0.
      s.videoLeft = kVideoSeconds;
      ++s.shown;
      QueueAfterCall({.kind = NoticeKind::Impression});
      return;
  }
}

void SimulatedAdNetwork::OnApplicationPause(bool paused) {
  // The flag is only kept for CurrentStatus; Deliver goes on counting while it is set.
  state.Edit().paused = paused;
}

void SimulatedAdNetwork::Deliver(float seconds) {
  const int64_t frame = CurrentFrame();
  NetworkState& s = state.Edit();
  if (s.showing && !s.ending) {
    // Held at 0: with 0.25 seconds left, a step of 0.5 gives 0 and not -0.25.
    s.videoLeft = std::max(0.0f, s.videoLeft - seconds);
    if (s.videoLeft <= 0) {
      // Watched to the end: the reward is granted before the video goes.
      s.ending = true;
      // Both notices are due in this same frame, so the loop below can hand them over in this
      // call, Rewarded first.
      s.notices.push_back({.kind = NoticeKind::Rewarded, .dueFrame = frame});
      s.notices.push_back({.kind = NoticeKind::Closed, .dueFrame = frame});
    }
  } else if (!s.showing && PlatformState::Current().adsAvailable) {
    // Loading stands still while ads are switched off or a video is showing, and goes on from
    // where it stopped.
    s.loadLeft = std::max(0.0f, s.loadLeft - seconds);
  }
  // Compared after the countdowns, so a video that finishes loading in this step is announced in
  // this call, and only a change is announced.
  if (const bool available = Loaded(s); available != s.reportedAvailable) {
    s.reportedAvailable = available;
    s.notices.push_back(
        {.kind = NoticeKind::Availability, .dueFrame = frame, .available = available});
  }
  // One at a time: a handler may ask for the next video, whose notices wait for a later frame.
  while (!state.Get().notices.empty() && state.Get().notices.front().dueFrame <= frame) {
    Notice notice = std::move(state.Edit().notices.front());
    // Removed before it is handed over, so a handler that calls back into the network does not
    // find it in the queue.
    state.Edit().notices.pop_front();
    Hand(notice);
  }
}

bool SimulatedAdNetwork::IsShowing() {
  return state.Get().showing;
}

float SimulatedAdNetwork::VideoSecondsLeft() {
  return state.Get().showing ? state.Get().videoLeft : 0;
}

void SimulatedAdNetwork::Skip() {
  NetworkState& s = state.Edit();
  // Once the end is decided a skip does nothing, so it can neither take back a queued reward nor
  // close the video twice.
  if (!s.showing || s.ending)
    return;
  // Stops the countdown, so no Rewarded is queued; the video still counts as showing until Closed
  // arrives in a later frame.
  s.ending = true;
  QueueAfterCall({.kind = NoticeKind::Closed});
}

SimulatedAdNetwork::Status SimulatedAdNetwork::CurrentStatus() {
  // The time left is given as 0 when no video shows, as in VideoSecondsLeft.
  const NetworkState& s = state.Get();
  return {.available = Loaded(s),
          .loadLeft = s.loadLeft,
          .showing = s.showing,
          .videoLeft = s.showing ? s.videoLeft : 0,
          .shown = s.shown,
          .pendingNotices = static_cast<int>(s.notices.size()),
          .paused = s.paused};
}

}  // namespace mergefort
