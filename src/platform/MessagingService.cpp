/*
 * Plays the messaging service by keeping one session record of what was asked and of the two
 * handlers. Requests that need an answer go through AnswerLater, which runs them as a delayed call
 * of the asking component; they change the record only then, just before calling back. The plain
 * setters change it at once. Incoming messages enter through Deliver, and State shows the record
 * without the handlers.
 */
#include "platform/MessagingService.h"

#include <algorithm>
#include <utility>

#include "engine/DelayedCalls.h"
#include "engine/Engine.h"
#include "engine/SessionState.h"
#include "platform/PlatformState.h"

namespace mergefort {

namespace {

constexpr const char* kAnswerCall = "MessagingService.Answer";

// The handlers stay outside the MessagingState part, which tells only through its handlers flag
// whether they are set.
struct Session {
  MessagingState state;
  MessagingService::MessageHandler onMessage;
  MessagingService::TokenHandler onToken;
};

engine::SessionState<Session> session{Session{}};

// Runs `answer` in a later frame, as the service's own threads would report back.
void AnswerLater(engine::Component& caller, std::function<void()> answer) {
  // A delay above 0 keeps the answer out of this frame's phase, even when asked from it.
  constexpr float kLater = 1e-3f;
  engine::Engine::Get().delayed().Invoke(caller, kAnswerCall, kLater, std::move(answer));
}

// Subscribing and the permission request are answered with this, so neither ends as Canceled or
// Faulted here.
MessagingTask Completed() {
  return MessagingTask{MessagingTask::State::Completed, {}};
}

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // Reached only by a value outside the enum.
  return "?";
}

void MessagingService::CheckAndFixDependenciesAsync(engine::Component& caller,
                                                    std::function<void(DependencyStatus)> done) {
  AnswerLater(caller, [done = std::move(done)] {
    // The host's setting is read when the answer runs, not when the check was asked for, so a
    // change in between counts.
    const DependencyStatus status = PlatformState::Current().messagingAvailable
                                        ? DependencyStatus::Available
                                        : DependencyStatus::UnavailableMissing;
    // Recorded before the callback, which can therefore already read the new status from State.
    session.Edit().state.dependencies = status;
    if (done)
      done(status);
  });
}

void MessagingService::SetAnalyticsCollectionEnabled(bool enabled) {
  session.Edit().state.collectionEnabled = enabled;
}

void MessagingService::SetUserProperty(std::string_view name, std::string_view value) {
  // A later value under the same name replaces the earlier one.
  session.Edit().state.userProperties[std::string(name)] = std::string(value);
}

void MessagingService::SetHandlers(engine::Component& owner, MessageHandler onMessage,
                                   TokenHandler onToken) {
  Session& s = session.Edit();
  s.onMessage = std::move(onMessage);
  s.onToken = std::move(onToken);
  s.state.handlers = true;
  // The handler is looked up when the token arrives, not captured now, so it is the one set at
  // that time that gets the token.
  AnswerLater(owner, [] {
    Session& now = session.Edit();
    // After ClearHandlers in the meantime, no token is delivered or counted.
    if (!now.onToken)
      return;
    ++now.state.tokensDelivered;
    // A copy: the handler may clear the handlers.
    TokenHandler handler = now.onToken;
    // Raising the count first makes the first token of the record end in 1 and the second in 2.
    handler("stand-in-registration-token-" + std::to_string(now.state.tokensDelivered));
  });
}

void MessagingService::ClearHandlers() {
  Session& s = session.Edit();
  s.onMessage = nullptr;
  s.onToken = nullptr;
  s.state.handlers = false;
}

void MessagingService::SubscribeAsync(engine::Component& caller, std::string_view topic,
                                      Answer done) {
  // The topic is copied into a string because the caller's view may be gone when the answer runs.
  AnswerLater(caller, [topic = std::string(topic), done = std::move(done)] {
    std::vector<std::string>& topics = session.Edit().state.topics;
    // Subscribing twice lists the topic once, but both requests are answered as completed.
    if (std::find(topics.begin(), topics.end(), topic) == topics.end())
      topics.push_back(topic);
    if (done)
      done(Completed());
  });
}

void MessagingService::RequestPermissionAsync(engine::Component& caller, Answer done) {
  AnswerLater(caller, [done = std::move(done)] {
    session.Edit().state.permissionRequested = true;
    if (done)
      done(Completed());
  });
}

bool MessagingService::Deliver(const PushMessage& message) {
  Session& s = session.Edit();
  // Without a handler the message is dropped and not counted; it is not kept for a handler set
  // later.
  if (!s.onMessage)
    return false;
  ++s.state.messagesDelivered;
  // Called through a copy, since the handler may clear or replace the stored one while it runs.
  MessageHandler handler = s.onMessage;
  handler(message);
  return true;
}

const MessagingState& MessagingService::State() {
  return session.Get().state;
}

}  // namespace mergefort
