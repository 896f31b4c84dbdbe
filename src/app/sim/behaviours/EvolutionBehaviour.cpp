// Evolution: once the run has gone a while without a new cannon level, the player opens the tech
// shop, presses the evolution button when it is ready, and starts the evolution if the crystals
// it shows are worth the restart.
#include "app/GameSession.h"
#include "app/sim/behaviours/Behaviours.h"
#include "app/sim/behaviours/ViewWidgets.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "ui/ViewName.h"

namespace mergefort::sim {

namespace {

constexpr const char* kTechShopButton = "MainView/GroupBottom/BtnTechShop";
constexpr int kTechShopAbove = 6;
constexpr double kStalledSeconds = 20 * 60;  // without a new cannon level
constexpr double kSecondsBetweenTries = 10 * 60;
constexpr double kWorthwhileCrystals = 10;

class EvolutionBehaviour : public Behaviour {
 public:
  EvolutionBehaviour()
      : Behaviour("evolution", {ViewName::TechShopView, ViewName::EvolutionView}) {}

  bool Open(GameSession& session, const Look& look) override {
    if (!Stalled(look) || look.seconds < nextTry_ ||
        look.seen.profile.allTimeCannon <= kTechShopAbove)
      return false;
    nextTry_ = look.seconds + kSecondsBetweenTries;
    return TapIfShown(session, kTechShopButton);
  }

  bool Play(GameSession& session, std::string_view view, const Look& look) override {
    engine::GameObject* shown = ViewIfOpen(session, view);
    if (shown == nullptr || taps_.Count(look) > 0 || !Stalled(look))
      return false;
    if (view == ViewName::TechShopView) {
      // None while the cooldown runs: the button is disabled.
      return taps_.Tap(session, ButtonByWord(*shown, {"evolution", "evolve"}), look);
    }
    const engine::Label* yield = LabelByWord(*shown, {"crystal"});
    const std::optional<double> crystals = yield ? ParseShownAmount(yield->text) : std::nullopt;
    engine::Button* start = ButtonByWord(*shown, {"start"});
    if (!crystals || *crystals < kWorthwhileCrystals || !taps_.Tap(session, start, look))
      return false;
    risenAt_ = look.seconds;
    return true;
  }

 private:
  bool Stalled(const Look& look) {
    const int cannon = look.seen.profile.highestCannon;
    if (cannon != cannon_) {  // a new level, or the reset of an evolution
      cannon_ = cannon;
      risenAt_ = look.seconds;
    }
    return look.seconds - risenAt_ >= kStalledSeconds;
  }

  int cannon_ = 0;
  double risenAt_ = 0;
  double nextTry_ = 0;
  TapsThisOpening taps_;
};

}  // namespace

std::unique_ptr<Behaviour> MakeEvolutionBehaviour() {
  return std::make_unique<EvolutionBehaviour>();
}

}  // namespace mergefort::sim
