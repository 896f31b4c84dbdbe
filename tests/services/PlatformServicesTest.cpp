// The wrappers of the outside services over their stand-ins, and the settings they start from.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/WebAddress.h"
#include "platform/AttributionSDK.h"
#include "platform/AttributionTracker.h"
#include "platform/MessagingSDK.h"
#include "platform/PlatformState.h"
#include "platform/ServiceSettings.h"
#include "platform/UsageStatsSDK.h"
#include "platform/UsageStatsService.h"
#include "platform/WebPages.h"
#include "support/LogGuard.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace mergefort {
namespace {

using testing::ExpectErrors;
using testing::kFrame;
using testing::TestEngine;

engine::EngineConfig ShippedData() {
  return testing::DataConfig(MERGEFORT_SOURCE_DATA_DIR);
}

// Returns copies in the order they were logged, so the result stays valid when the log grows.
std::vector<std::string> LinesOf(const engine::Log& log, engine::LogLevel level) {
  std::vector<std::string> lines;
  for (const engine::LogLine& line : log.lines()) {
    if (line.level == level)
      lines.push_back(line.text);
  }
  return lines;
}

// Searches lines of every level for a part of the text, so a secret is found even inside a longer
// message.
bool Logged(const engine::Log& log, std::string_view needle) {
  for (const engine::LogLine& line : log.lines()) {
    if (line.text.find(needle) != std::string::npos)
      return true;
  }
  return false;
}

// Start-up is spread over frames: the call itself only schedules it, the first frame checks the
// dependencies and initializes, and by the end of the second the subscription and the permission
// request are done.
TEST(MessagingSDK, StartsAFrameLaterSubscribesToTheTopicAndAsksToNotify) {
  TestEngine e(ShippedData());
  auto* messaging = engine::GameObject::Create("SDKManager")->AddComponent<MessagingSDK>();
  messaging->InitMessaging();
  EXPECT_FALSE(MessagingService::State().dependencies.has_value()) << "not inside the call";
  e.Step(kFrame);
  EXPECT_EQ(messaging->dependencyStatus, DependencyStatus::Available);
  EXPECT_TRUE(messaging->isInitialized);
  // Held by reference, so the checks after the next step see the topics and the token count that
  // the step adds.
  const MessagingState& state = MessagingService::State();
  EXPECT_TRUE(state.collectionEnabled);
  EXPECT_EQ(state.userProperties.at("sign_up_method"), "Google");
  e.Step(kFrame);
  EXPECT_EQ(state.topics, (std::vector<std::string>{"AllTopic"}));
  EXPECT_TRUE(state.permissionRequested);
  EXPECT_EQ(state.tokensDelivered, 1);
  for (const char* line : {"Enabling data collection.", "SubscribeAsync completed",
                           "RequestPermissionAsync completed", "Received a registration token"})
    EXPECT_TRUE(Logged(e.log(), line)) << line;
  // The arrival of a token is logged, but its text must not be.
  EXPECT_FALSE(Logged(e.log(), "stand-in-registration-token")) << "the token is never written";
  EXPECT_TRUE(LinesOf(e.log(), engine::LogLevel::Error).empty());
}

TEST(MessagingSDK, AFailedDependencyCheckLeavesMessagingOff) {
  PlatformState device;
  device.messagingAvailable = false;
  // Install returns the state used until now, which is put back at the end so that later tests do
  // not run on this device. The engine lives in the inner block and is gone before the device is
  // swapped.
  PlatformState* previous = PlatformState::Install(&device);
  {
    TestEngine e(ShippedData());
    ExpectErrors expected(e, "UnavailableMissing");
    auto* messaging = engine::GameObject::Create("SDKManager")->AddComponent<MessagingSDK>();
    messaging->InitMessaging();
    e.Step(kFrame);
    e.Step(kFrame);
    EXPECT_FALSE(messaging->isInitialized);
    EXPECT_FALSE(MessagingService::State().collectionEnabled);
    EXPECT_TRUE(MessagingService::State().topics.empty());
    const std::vector<std::string> errors = LinesOf(e.log(), engine::LogLevel::Error);
    // Two frames are as many as a successful start takes; exactly one error shows that the failure
    // is reported once and not again in the second frame.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("UnavailableMissing"), std::string::npos) << errors[0];
  }
  PlatformState::Install(previous);
}

TEST(MessagingSDK, APushMessageIsOnlyWrittenToTheLog) {
  TestEngine e(ShippedData());
  auto* messaging = engine::GameObject::Create("SDKManager")->AddComponent<MessagingSDK>();
  // Deliver returns whether a handler took the message; the handlers are installed during
  // start-up, so before it the message is dropped.
  EXPECT_FALSE(MessagingService::Deliver({})) << "no handler before start-up";
  messaging->InitMessaging();
  e.Step(kFrame);
  PushMessage message;
  message.notification = PushNotification{"Daily gift", "Come back for it"};
  message.from = "/topics/AllTopic";
  // Given as b, a but expected in the log as a, b: the data is written in key order.
  message.data = {{"b", "2"}, {"a", "1"}};
  ASSERT_TRUE(MessagingService::Deliver(message));
  std::vector<std::string> logged;
  for (const engine::LogLine& line : e.log().lines())
    logged.push_back(line.text);
  const std::vector<std::string> expected = {"Received a new message",
                                             "title: Daily gift",
                                             "body: Come back for it",
                                             "from: /topics/AllTopic",
                                             "data:",
                                             "  a: 1",
                                             "  b: 2"};
  // Finds the expected lines as one unbroken run anywhere in the log, so their order and adjacency
  // matter but other lines before or after do not.
  auto at = std::search(logged.begin(), logged.end(), expected.begin(), expected.end());
  EXPECT_NE(at, logged.end());

  // Destroying the wrapper has to remove its handlers, or a later message would be handed to a
  // component that no longer exists.
  messaging->gameObject()->Destroy();
  EXPECT_FALSE(MessagingService::State().handlers) << "cleared with the wrapper";
  EXPECT_FALSE(MessagingService::Deliver(message));
}

// Only a completed task gives true; canceled, faulted and still running all give false.
TEST(MessagingSDK, TaskOutcomesAreWrittenUnderTheirOperation) {
  TestEngine e(ShippedData());
  using State = MessagingTask::State;
  EXPECT_TRUE(MessagingSDK::LogTaskCompletion({State::Completed, {}}, "SubscribeAsync"));
  EXPECT_FALSE(MessagingSDK::LogTaskCompletion({State::Canceled, {}}, "SubscribeAsync"));
  EXPECT_FALSE(MessagingSDK::LogTaskCompletion(
      {State::Faulted, {{7, "no network", true}, {0, "aborted", false}}},
      "RequestPermissionAsync"));
  EXPECT_FALSE(MessagingSDK::LogTaskCompletion({State::Running, {}}, "SubscribeAsync"));
  for (const char* line : {"SubscribeAsync completed", "SubscribeAsync canceled.",
                           "RequestPermissionAsync encounted an error.", "Error.7: no network"})
    EXPECT_TRUE(Logged(e.log(), line)) << line;
  // The second error is written too, but without a code: its flag is false, so no "Error.0" may
  // appear, while the first one, with its flag set, is prefixed with "Error.7".
  EXPECT_TRUE(Logged(e.log(), "aborted"));
  EXPECT_FALSE(Logged(e.log(), "Error.0"));
}

TEST(UsageStatsSDK, StartsWithTheSettingsKeyAndEverythingOnButNeverLogsTheKey) {
  TestEngine e(ShippedData());
  engine::GameObject::Create("SDKManager")->AddComponent<UsageStatsSDK>()->InitUsageStats();
  ASSERT_TRUE(UsageStatsService::Started());
  const UsageStatsService::Options& options = UsageStatsService::StartedWith();
  EXPECT_TRUE(options.crashReporting);
  EXPECT_TRUE(options.logging);
  EXPECT_EQ(options.logLevel, UsageStatsService::LogLevel::Verbose);
  EXPECT_TRUE(options.messaging);
  const std::string key = ServiceSettings::Get().usageStatsKey;
  // An empty text is found in any line, so without this check a missing key would show up below as
  // a logged one.
  ASSERT_FALSE(key.empty());
  EXPECT_FALSE(Logged(e.log(), key));
}

TEST(ServiceSettings, BadValuesAreNamedAndLeftUnsetWithoutShowingThem) {
  testing::TempDir data;
  std::filesystem::create_directories(data.path() / "Settings");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the engine and the settings read it.
  std::ofstream(data.path() / "Settings/Services.json")
      << R"({"usageStatsKey": "lowercase-secret-key", "attributionKey": 5,
            "webPages": {"privacy": "http://plain.example.org/", "service": "https://ok.example.org/t",
                         "evil": "https://x.example.org/a b"}})";
  TestEngine e(testing::DataConfig(data.str()));
  ExpectErrors expected(e, "usageStatsKey");
  const ServiceSettings& settings = ServiceSettings::Get();
  EXPECT_TRUE(settings.usageStatsKey.empty());
  EXPECT_TRUE(settings.attributionKey.empty());
  // Of the three pages only "service" is kept: "privacy" is not https and "evil" contains a space.
  // One bad entry does not discard the good one beside it.
  EXPECT_EQ(settings.webPages.size(), 1u);
  EXPECT_EQ(settings.webPages.at("service"), "https://ok.example.org/t");
  const std::vector<std::string> errors = LinesOf(e.log(), engine::LogLevel::Error);
  EXPECT_EQ(errors.size(), 4u) << "the key, the attribution key and two pages";
  EXPECT_FALSE(Logged(e.log(), "lowercase-secret-key"));

  engine::GameObject::Create("SDKManager")->AddComponent<UsageStatsSDK>()->InitUsageStats();
  EXPECT_FALSE(UsageStatsService::Started()) << "no key, no start";
  // The page was dropped when the settings were read, so opening it fails by name and nothing is
  // handed to the browser.
  EXPECT_FALSE(WebPages::Open("privacy")) << "not among the pages";
  EXPECT_TRUE(e.openedUrls().empty());
}

TEST(AttributionSDK, MakesTheTrackerOnceAtTheTopOfTheScene) {
  TestEngine e(ShippedData());
  e.resources().components().Register<AttributionTracker>("AttributionTracker");
  engine::GameObject* scene = engine::GameObject::Create("Game");
  auto* attribution =
      engine::GameObject::Create("SDKManager", scene)->AddComponent<AttributionSDK>();
  attribution->InitAttribution();
  // The second call must find the tracker already made and add no other.
  attribution->InitAttribution();
  EXPECT_TRUE(AttributionTracker::Started());
  int trackers = 0;
  // Counts direct children of the root only, so a tracker placed below the scene would give 0 and
  // a repeated one 2.
  for (const auto& top : e.root().children())
    trackers += top->GetComponent<AttributionTracker>() != nullptr ? 1 : 0;
  EXPECT_EQ(trackers, 1);
  EXPECT_NE(e.root().Find(std::string(AttributionSDK::kTrackerName)), nullptr);
  // This also destroys SDKManager, which is a child of the scene; the tracker stands beside the
  // scene and so remains.
  scene->Destroy();
  EXPECT_NE(e.root().Find(std::string(AttributionSDK::kTrackerName)), nullptr)
      << "it outlives the scene";
}

TEST(WebAddress, OnlyPlainHttpsAddressesGoToTheBrowser) {
  struct Case {
    const char* url;
    bool ok;
  };
  // The refused rows break one rule or another: another scheme, no host, a user name before the
  // host, a space, quote or line break, an empty part in the host name, a port that is not a
  // number. The scheme is matched exactly, so leading space and capitals are refused too.
  for (const Case& c :
       {Case{"https://www.example.org/mergefort/privacy", true},
        Case{"https://example.org:8443/a?b=c#d", true}, Case{"https://example.org", true},
        Case{"http://example.org/", false}, Case{"file:///etc/passwd", false},
        Case{"javascript:alert(1)", false}, Case{"https://", false},
        Case{"https://user@evil.example.org/", false}, Case{"https://example.org/a b", false},
        Case{"https://example.org/\"; rm -rf ~", false}, Case{"https://example.org/a\nb", false},
        Case{"https://exa mple.org/", false}, Case{"https://example..org/", false},
        Case{"https://example.org:99999x/", false}, Case{" https://example.org/", false},
        Case{"HTTPS://example.org/", false}}) {
    EXPECT_EQ(engine::IsHttpsAddress(c.url), c.ok) << c.url;
  }
  // Well formed apart from its length of 3020 characters, so it is refused for the length alone.
  EXPECT_FALSE(engine::IsHttpsAddress("https://example.org/" + std::string(3000, 'a')));
}

TEST(WebAddress, TheEngineRefusesTheRestAndHandsAddressesToTheHostsBrowser) {
  std::vector<std::string> opened;
  engine::EngineConfig config = ShippedData();
  // Replaces the host's browser with a list. The list is captured by reference and declared before
  // the engine, so it outlives the callback.
  config.openUrl = [&](const std::string& url) {
    opened.push_back(url);
    return true;
  };
  TestEngine e(std::move(config));
  {
    ExpectErrors expected(e, "refused to open");
    EXPECT_FALSE(e.OpenURL("http://example.org/"));
  }
  EXPECT_EQ(LinesOf(e.log(), engine::LogLevel::Error).size(), 1u);
  EXPECT_TRUE(WebPages::Open(WebPages::Service));
  // Only the second address is here: the refused one was stopped in the engine before it could
  // reach the callback.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://www.example.org/mergefort/terms"}));
}

}  // namespace
}  // namespace mergefort
