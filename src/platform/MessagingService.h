// The stand-in for the push-messaging and analytics-collection service. Its answers come as the
// real one's do: later, never inside the call. Each asynchronous request completes in the
// delayed-call phase of a later frame, as a delayed call of the component that asked (a caller
// that is gone gets no answer). Whether the service's dependencies are there is the host's say
// (PlatformState::messagingAvailable). Nothing leaves the machine: it keeps what it was asked for
// (collection, user properties, topics, the permission prompt) for the state dump, and a test or a
// script hands it the push messages a phone would receive.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
}

namespace mergefort {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};

[[nodiscard]] std::string_view DependencyStatusName(DependencyStatus status);

struct MessagingError {
  int code = 0;
  std::string message;
  bool fromService = true;  // the service's own error, with its code; else an error of the runtime
};

// The outcome of an asynchronous request.
struct MessagingTask {
  enum class State { Running, Canceled, Faulted, Completed };
  State state = State::Running;
  std::vector<MessagingError> errors;  // when Faulted
};

struct PushNotification {
  std::string title;
  std::string body;
};

struct PushMessage {
  std::optional<PushNotification> notification;
  std::string from;
  std::string link;
  std::map<std::string, std::string> data;  // in key order
};

struct MessagingState {
  std::optional<DependencyStatus> dependencies;  // the last answer; none before a check
  bool collectionEnabled = false;
  std::map<std::string, std::string> userProperties;
  std::vector<std::string> topics;  // subscribed, in order
  bool permissionRequested = false;
  bool handlers = false;  // message and token handlers are set
  int messagesDelivered = 0;
  int tokensDelivered = 0;
};

class MessagingService {
 public:
  using Answer = std::function<void(const MessagingTask& task)>;
  using MessageHandler = std::function<void(const PushMessage& message)>;
  using TokenHandler = std::function<void(const std::string& token)>;

  static void CheckAndFixDependenciesAsync(engine::Component& caller,
                                           std::function<void(DependencyStatus)> done);
  static void SetAnalyticsCollectionEnabled(bool enabled);
  static void SetUserProperty(std::string_view name, std::string_view value);
  // The handlers replace any set before; a registration token follows in a later frame.
  static void SetHandlers(engine::Component& owner, MessageHandler onMessage, TokenHandler onToken);
  static void ClearHandlers();
  static void SubscribeAsync(engine::Component& caller, std::string_view topic, Answer done);
  static void RequestPermissionAsync(engine::Component& caller, Answer done);

  // Hands a push message to the message handler; false when there is none.
  static bool Deliver(const PushMessage& message);
  [[nodiscard]] static const MessagingState& State();
};

}  // namespace mergefort
