/*
 * Starts messaging in two stages: InitMessaging asks for the dependency check, and only an
 * Available answer leads to InitializeMessaging, which sets the handlers and sends the other
 * requests. Answers and push messages arrive later through callbacks, and end up in the debug log.
 * OnDestroy takes the handlers out again.
 */
#include "platform/MessagingSDK.h"

#include <string>

#include "core/DebugTool.h"
#include "engine/Engine.h"
#include "engine/Ref.h"

namespace mergefort {

namespace {

constexpr std::string_view kSignUpMethodProperty = "sign_up_method";
constexpr std::string_view kSignUpMethod = "Google";

}  // namespace

void MessagingSDK::InitMessaging() {
  DebugTool::Log("MessagingSDK: checking the messaging service's dependencies");
  MessagingService::CheckAndFixDependenciesAsync(
      *this, [self = engine::Ref<MessagingSDK>(this)](DependencyStatus status) {
        if (!self)
          return;
        // Stored before the branch, so a failed check can be read from the field too.
        self->dependencyStatus = status;
        if (status == DependencyStatus::Available) {
          self->InitializeMessaging();
          return;
        }
        engine::Engine::Get().log().Error("Could not resolve all messaging dependencies: " +
                                          std::string(DependencyStatusName(status)));
      });
}

void MessagingSDK::InitializeMessaging() {
  DebugTool::Log("Enabling data collection.");
  MessagingService::SetAnalyticsCollectionEnabled(true);
  MessagingService::SetUserProperty(kSignUpMethodProperty, kSignUpMethod);
  const engine::Ref<MessagingSDK> self(this);
  // The service keeps these handlers after this call returns, hence the Ref in each, tested before
  // use.
  MessagingService::SetHandlers(
      *this,
      [self](const PushMessage& message) {
        if (self)
          self->OnMessageReceived(message);
      },
      [self](const std::string& token) {
        if (self)
          self->OnTokenReceived(token);
      });
  // The two completion callbacks use only a static method, so they need no Ref to the wrapper.
  MessagingService::SubscribeAsync(
      *this, topic, [](const MessagingTask& task) { LogTaskCompletion(task, "SubscribeAsync"); });
  MessagingService::RequestPermissionAsync(
      *this, [](const MessagingTask& task) { LogTaskCompletion(task, "RequestPermissionAsync"); });
  // Set once the requests are sent, not when they are answered: from here on there are handlers
  // for ClearDestroy to remove.
  isInitialized = true;
}

void MessagingSDK::OnMessageReceived(const PushMessage& message) {
  DebugTool::Log("Received a new message");
  // A message may carry data alone; then no title or body is written.
  if (message.notification) {
    DebugTool::Log("title: " + message.notification->title);
    DebugTool::Log("body: " + message.notification->body);
  }
  if (!message.from.empty())
    DebugTool::Log("from: " + message.from);
  if (!message.link.empty())
    DebugTool::Log("link: " + message.link);
  if (message.data.empty())
    return;
  DebugTool::Log("data:");
  for (const auto& [key, value] : message.data)
    DebugTool::Log("  " + key + ": " + value);
}

void MessagingSDK::OnTokenReceived(const std::string& /*token*/) {
  DebugTool::Log("Received a registration token");
}

bool MessagingSDK::LogTaskCompletion(const MessagingTask& task, std::string_view operation) {
  const std::string name(operation);
  switch (task.state) {
    case MessagingTask::State::Canceled:
      DebugTool::Log(name + " canceled.");
      return false;
    case MessagingTask::State::Faulted:
      DebugTool::Log(name + " encounted an error.");
      for (const MessagingError& error : task.errors) {
        // A service error with code 7 and message "x" is written as "Error.7: x", a runtime error
        // just as "x".
        const std::string prefix =
            error.fromService ? "Error." + std::to_string(error.code) + ": " : std::string();
        DebugTool::Log(prefix + error.message);
      }
      return false;
    case MessagingTask::State::Completed:
      DebugTool::Log(name + " completed");
      return true;
    case MessagingTask::State::Running:
      return false;
  }
  return false;
}

void MessagingSDK::ClearDestroy() {
  // A wrapper that never got past the dependency check has set no handlers, and must not clear
  // those set by another.
  if (isInitialized)
    MessagingService::ClearHandlers();
}

void MessagingSDK::OnDestroy() {
  ClearDestroy();
}

}  // namespace mergefort
