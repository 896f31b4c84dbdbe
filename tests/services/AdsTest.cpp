// Rewarded videos on the real game: the simulated network's load and play, the one outcome per
// video and the one ad manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analytics/AnalyticsEvent.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "platform/SimulatedAdNetwork.h"
#include "services/ads/ADManager.h"
#include "services/ads/AdMediationSDK.h"
#include "services/ads/SDKManager.h"
#include "services/ads/VideoResult.h"
#include "support/EventRecorder.h"
#include "support/Harness.h"

namespace mergefort {
namespace {

using testing::EventRecorder;
using testing::Harness;

// The extra 0.1 s carries the wait past the frame in which the load or the video ends, so the
// checks do not depend on frame rounding.
constexpr double kLoaded = SimulatedAdNetwork::kLoadSeconds + 0.1;
constexpr double kPlayed = SimulatedAdNetwork::kVideoSeconds + 0.1;

// The manager belongs to the running scene, so call this only after the harness has run at least
// one frame.
ADManager& Ads() {
  return *ADManager::Instance;
}

// Counts from the start of the current harness: the outcome test below expects 0 again in its
// second case, after the first case recorded one.
int SumRewards() {
  const auto& calls = AnalyticsEvent::RecordedCalls();
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const AnalyticsCall& c) {
    return c.kind == AnalyticsCallKind::Event && c.name == "Sum_Reward";
  }));
}

// Unpacks all posts, so that a test can check their number as well as their content; a second
// outcome for one video shows up as a longer list.
std::vector<VideoResult> Outcomes(const EventRecorder& recorder) {
  std::vector<VideoResult> results;
  for (const EventData& post : recorder.posts)
    results.push_back(post.As<VideoResult>());
  return results;
}

TEST(AdNetwork, AVideoIsReadyAfterItsLoadAndNotWhileOneShowsOrAdsAreOff) {
  Harness h;
  h.Step(1);
  EXPECT_FALSE(Ads().IsReadyVideoAd()) << "the first video is still loading";
  h.Wait(kLoaded);
  EXPECT_TRUE(Ads().IsReadyVideoAd());
  // Switching ads off hides a video that has already loaded without dropping it: after switching
  // them on again it can be shown with no new load.
  h.session().platform().adsAvailable = false;
  EXPECT_FALSE(Ads().IsReadyVideoAd());
  h.session().platform().adsAvailable = true;
  Ads().ShowVideoAD("ShopView");
  h.Step(1);
  EXPECT_TRUE(SimulatedAdNetwork::IsShowing());
  EXPECT_FALSE(Ads().IsReadyVideoAd());
  h.Wait(kPlayed);
  EXPECT_FALSE(SimulatedAdNetwork::IsShowing());
  // A shown video is used up, and the next one needs the full load time again before the manager
  // is ready.
  EXPECT_FALSE(Ads().IsReadyVideoAd()) << "the next one loads";
  h.Wait(kLoaded);
  EXPECT_TRUE(Ads().IsReadyVideoAd());
}

TEST(Ads, EveryVideoEndsInOneOutcomeForItsAskerOnALaterFrame) {
  struct Case {
    VideoOutcome ending;
    VideoCallBack outcome;
    int sumRewards;
  } cases[] = {
      {VideoOutcome::Reward, VideoCallBack::Reward, 1},  // the reward notice, then the close
      {VideoOutcome::Fail, VideoCallBack::Fail, 0},      // closed before the reward
      {VideoOutcome::ShowFail, VideoCallBack::Fail, 0},  // never shown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(VideoOutcomeName(c.ending));
    Harness h;
    // Set before any video has loaded, so that the whole run of this case has the one ending.
    h.session().platform().videoOutcome = c.ending;
    h.Wait(kLoaded);
    EventRecorder outcomes(EventNameList::OnViewVideo);
    Ads().ShowVideoAD("OffLineRewardView");
    EXPECT_TRUE(outcomes.posts.empty()) << "never inside the call";
    EXPECT_EQ(Ads().videoRequester(), "OffLineRewardView");
    // One wait covers all three endings, and the additional second gives a wrong second outcome
    // time to appear before the list is checked.
    h.Wait(kPlayed + 1);
    const std::vector<VideoResult> results = Outcomes(outcomes);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].callBack, c.outcome);
    EXPECT_EQ(results[0].requester, "OffLineRewardView");
    EXPECT_EQ(SumRewards(), c.sumRewards);
    EXPECT_FALSE(Ads().isVideoOut());
  }
}

TEST(Ads, AVideoSkippedByTheViewerPaysNothing) {
  Harness h;
  h.Wait(kLoaded);
  EventRecorder outcomes(EventNameList::OnViewVideo);
  Ads().ShowVideoAD("ShopView");
  // The skip comes one second before the end and the wait after it is two seconds, so the moment
  // of the regular reward passes while the test is still watching.
  h.Wait(SimulatedAdNetwork::kVideoSeconds - 1);
  SimulatedAdNetwork::Skip();
  h.Wait(2);
  const std::vector<VideoResult> results = Outcomes(outcomes);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].callBack, VideoCallBack::Fail);
  EXPECT_EQ(SumRewards(), 0);
}

// The network's events are called by hand here, to bring them in orders that a normal run does not
// give. A reward is only noted; the close hands the result to the callback, and a failure to show
// does so at once.
TEST(AdMediationSDK, OneVideoHasOneOutcomeDecidedWhenItCloses) {
  Harness h;
  h.Step(2);
  AdMediationSDK& wrapper = *SDKManager::Instance->adMediation;
  std::vector<bool> finished;
  // Each call passes a fresh callback that appends to the one list, so the list's length tells how
  // often the asker was answered.
  const auto show = [&] { wrapper.ShowRewardedVideo([&](bool r) { finished.push_back(r); }); };

  show();
  wrapper.RewardedVideoAdShowFailedEvent(SimulatedAdNetwork::kShowErrorCode, "broken");
  wrapper.RewardedVideoAdClosedEvent();  // a close after the failure finds nothing to call
  EXPECT_EQ(finished, std::vector<bool>{false});

  finished.clear();
  show();
  wrapper.RewardedVideoAdClosedEvent();
  // A reward after the close must neither change the false already given nor count as a
  // Sum_Reward, and the second close finds no callback left.
  wrapper.RewardedVideoAdRewardedEvent();  // too late: the outcome was decided at the close
  wrapper.RewardedVideoAdClosedEvent();
  EXPECT_EQ(finished, std::vector<bool>{false});
  EXPECT_EQ(SumRewards(), 0);

  finished.clear();
  show();
  wrapper.RewardedVideoAdRewardedEvent();
  wrapper.RewardedVideoAdClosedEvent();
  EXPECT_EQ(finished, std::vector<bool>{true});
  EXPECT_EQ(SumRewards(), 1);
}

TEST(ADManager, ASecondManagerGoesAndOneSDKManagerServesBoth) {
  Harness h;
  h.Step(1);
  ADManager* first = ADManager::Instance;
  // The second manager names the same SDK prefab, so it would bring in another SDKManager if it
  // were allowed to stay.
  engine::GameObject* second = engine::GameObject::Create("ADManager2", h.session().scene());
  second->AddComponent<ADManager>()->sdkManager = "Prefab/SDK/SDKManager";
  h.Step(1);
  EXPECT_EQ(ADManager::Instance.Get(), first);
  EXPECT_EQ(h.session().scene()->Find("ADManager2"), nullptr);
  int managers = 0;
  // Searches the children of the engine's root and not the scene, as that is where the SDKManager
  // sits. The loop adds 1 for each match, so duplicates would be seen.
  for (int i = 0; i < h.engine().root().childCount(); ++i)
    managers += h.engine().root().GetChild(i)->name() == "SDKManager";
  EXPECT_EQ(managers, 1);
  EXPECT_NE(SDKManager::Instance->adMediation.Get(), nullptr);
  EXPECT_TRUE(SDKManager::Instance->adMediation->isInitialized);
}

TEST(ADManager, OneVideoIsOutAtATime) {
  Harness h;
  h.Wait(kLoaded);
  EventRecorder outcomes(EventNameList::OnViewVideo);
  Ads().ShowVideoAD("ShopView");
  // The refused asker gets no outcome at all, not even Fail: the single result below belongs to
  // ShopView, and the first request stays in place.
  Ads().ShowVideoAD("CoinSupplyView");  // refused, with a warning
  h.Wait(kPlayed);
  const std::vector<VideoResult> results = Outcomes(outcomes);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].requester, "ShopView");
  EXPECT_EQ(results[0].callBack, VideoCallBack::Reward);
}

}  // namespace
}  // namespace mergefort
