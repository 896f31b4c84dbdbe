// The four timed boosts: when one is off, the player opens its dialog and adds five minutes by
// video or for diamonds, as its policy allows.
#include <array>

#include "app/GameSession.h"
#include "app/sim/behaviours/Behaviours.h"
#include "app/sim/behaviours/ViewWidgets.h"
#include "engine/GameObject.h"
#include "ui/ViewName.h"

namespace mergefort::sim {

namespace {

constexpr int kBoostDiamonds = 10;
// A boost that did not start (no video, a refusal) is not asked for again at once.
constexpr double kSecondsBetweenTries = 60;

struct Boost {
  const char* behaviour;
  std::string_view view;
  const char* opener;           // the main screen's button
  int SeenProfile::*countdown;  // the seconds left, 0 when off
};

constexpr std::array<Boost, 4> kBoosts{{
    {"doubleSpeed", ViewName::DoubleSpeedView, "MainView/Function/btnDoubleSpeed",
     &SeenProfile::doubleSpeedSeconds},
    {"autoMerge", ViewName::AutoMergeView, "MainView/Function/btnAutoMerge",
     &SeenProfile::autoMergeSeconds},
    {"doubleRevenue", ViewName::DoubleRevenueView, "MainView/Function/btnDoubleRevenue",
     &SeenProfile::doubleRevenueSeconds},
    {"doubleDamage", ViewName::DoubleDamageView, "MainView/Function/btnDoubleDamage",
     &SeenProfile::doubleDamageSeconds},
}};

class BoostBehaviour : public Behaviour {
 public:
  BoostBehaviour(const Boost& boost, const Policy& policy)
      : Behaviour(boost.behaviour, {boost.view}),
        boost_(boost),
        videos_(policy.watchesVideos && policy.buysBoostsWithVideos),
        diamonds_(policy.buysBoostsWithDiamonds) {}

  bool Open(GameSession& session, const Look& look) override {
    if (look.seconds < nextTry_ || Running(look) || (!videos_ && !AffordsDiamonds(look)))
      return false;
    nextTry_ = look.seconds + kSecondsBetweenTries;
    return TapIfShown(session, boost_.opener);
  }

  bool Play(GameSession& session, std::string_view view, const Look& look) override {
    engine::GameObject* dialog = ViewIfOpen(session, view);
    if (dialog == nullptr || tried_.Count(look) > 0 || Running(look))
      return false;
    engine::Button* button = videos_ ? ButtonByWord(*dialog, {"video", "movie"}) : nullptr;
    // The diamond button of a player short of diamonds opens the shop instead.
    if (button == nullptr && diamonds_ && AffordsDiamonds(look))
      button = ButtonByWord(*dialog, {"diamond"});
    return tried_.Tap(session, button, look);
  }

 private:
  bool Running(const Look& look) const { return look.seen.profile.*boost_.countdown > 0; }
  bool AffordsDiamonds(const Look& look) const {
    return diamonds_ && look.seen.profile.diamonds >= kBoostDiamonds;
  }

  Boost boost_;
  bool videos_, diamonds_;
  double nextTry_ = 0;
  TapsThisOpening tried_;
};

}  // namespace

Behaviours MakeBoostBehaviours(const Policy& policy) {
  Behaviours boosts;
  for (const Boost& boost : kBoosts)
    boosts.push_back(std::make_unique<BoostBehaviour>(boost, policy));
  return boosts;
}

}  // namespace mergefort::sim
