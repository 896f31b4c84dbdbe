// The dialogs that pay more for a rewarded video (the offline gold, the level-up rewards, the
// gold supply, the two upgrade offers): a player who watches videos presses the video button
// once each time one comes up, watches the video to its end, then takes what it gives the
// ordinary way.
#include <array>

#include "app/GameSession.h"
#include "app/sim/behaviours/Behaviours.h"
#include "app/sim/behaviours/ViewWidgets.h"
#include "engine/GameObject.h"
#include "ui/ViewName.h"

namespace mergefort::sim {

namespace {

constexpr int64_t kLooksWaitingForAVideo = 5;

struct VideoDialog {
  const char* behaviour;
  std::string_view view;
};

constexpr std::array<VideoDialog, 5> kVideoDialogs{{
    {"offlineVideo", ViewName::OffLineRewardView},
    {"levelUpVideo", ViewName::LevelUpView},
    {"coinSupplyVideo", ViewName::CoinSupplyView},
    {"buyLevelUpVideo", ViewName::BuyLevelUpView},
    {"mergeLevelUpVideo", ViewName::MergeLevelUpView},
}};

class VideoDialogBehaviour : public Behaviour {
 public:
  explicit VideoDialogBehaviour(const VideoDialog& dialog)
      : Behaviour(dialog.behaviour, {dialog.view}) {}

  bool Play(GameSession& session, std::string_view view, const Look& look) override {
    engine::GameObject* dialog = ViewIfOpen(session, view);
    if (dialog == nullptr || taps_.Count(look) > 0)
      return false;
    // A dialog that comes up as the game starts comes before the first video has loaded: the
    // player waits a few seconds for it rather than taking the smaller reward.
    if (!look.seen.videoReady)
      return look.number - look.topSince < kLooksWaitingForAVideo;
    return taps_.Tap(session, ButtonByWord(*dialog, {"video", "movie"}), look);
  }

 private:
  TapsThisOpening taps_;
};

}  // namespace

Behaviours MakeVideoDialogBehaviours() {
  Behaviours dialogs;
  for (const VideoDialog& dialog : kVideoDialogs)
    dialogs.push_back(std::make_unique<VideoDialogBehaviour>(dialog));
  return dialogs;
}

}  // namespace mergefort::sim
