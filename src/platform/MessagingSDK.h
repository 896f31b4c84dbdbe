// The wrapper of the analytics-collection and push-messaging service, started by the service
// manager (its slot "messaging"): it checks the service's dependencies, then switches collection
// on, subscribes every install to one topic and asks to show notifications. Push messages are only
// written to the debug log; a registration token is never written anywhere.
#pragma once

#include <string>
#include <string_view>

#include "platform/BaseSDK.h"
#include "platform/MessagingService.h"

namespace mergefort {

class MessagingSDK : public BaseSDK {
 public:
  static constexpr std::string_view kTopic = "AllTopic";

  std::string topic{kTopic};  // every install subscribes to it
  DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;  // the last answer
  bool isInitialized = false;                                              // start-up has finished

  void InitMessaging();        // asks for the dependency check; the rest follows its answer
  void InitializeMessaging();  // with the dependencies there
  void OnMessageReceived(const PushMessage& message);
  void OnTokenReceived(const std::string& token);
  // Writes how `task` ended under `operation`; true only when it completed.
  static bool LogTaskCompletion(const MessagingTask& task, std::string_view operation);
  void ClearDestroy();  // removes the message and token handlers

  void OnDestroy() override;  // ClearDestroy, so that no handler outlives the wrapper
};

}  // namespace mergefort
