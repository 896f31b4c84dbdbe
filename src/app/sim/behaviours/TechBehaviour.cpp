// The tech shop: with crystals it has not spent yet, the player buys the cheapest upgrade they
// pay for, one a look, until none is left that it can afford.
#include "app/GameSession.h"
#include "app/sim/behaviours/Behaviours.h"
#include "app/sim/behaviours/ShopOffers.h"
#include "app/sim/behaviours/ViewWidgets.h"
#include "engine/GameObject.h"
#include "ui/ViewName.h"

namespace mergefort::sim {

namespace {

constexpr const char* kTechShopButton = "MainView/GroupBottom/BtnTechShop";
constexpr int kTechShopAbove = 6;  // the all-time cannon level the tech shop opens above
constexpr double kSecondsBetweenVisits = 60;
constexpr int kTapsPerVisit = 10;

class TechBehaviour : public Behaviour {
 public:
  TechBehaviour() : Behaviour("tech", {ViewName::TechShopView}) {}

  bool Open(GameSession& session, const Look& look) override {
    const int crystals = look.seen.profile.crystals;
    if (crystals <= 0 || crystals == crystalsLeft_ || look.seconds < nextVisit_ ||
        look.seen.profile.allTimeCannon <= kTechShopAbove)
      return false;
    nextVisit_ = look.seconds + kSecondsBetweenVisits;
    return TapIfShown(session, kTechShopButton);
  }

  bool Play(GameSession& session, std::string_view view, const Look& look) override {
    engine::GameObject* shop = ViewIfOpen(session, view);
    const int crystals = look.seen.profile.crystals;
    if (shop == nullptr || taps_.Count(look) >= kTapsPerVisit)
      return false;
    const Offer* cheapest = nullptr;
    const std::vector<Offer> offers = OffersIn(*shop);
    for (const Offer& offer : offers)
      if (offer.price && *offer.price <= crystals &&
          (cheapest == nullptr || *offer.price < *cheapest->price))
        cheapest = &offer;
    if (cheapest == nullptr) {
      crystalsLeft_ = crystals;  // nothing to buy with these: wait for more
      return false;
    }
    return taps_.Tap(session, cheapest->buy, look);
  }

 private:
  int crystalsLeft_ = 0;
  double nextVisit_ = 0;
  TapsThisOpening taps_;
};

}  // namespace

std::unique_ptr<Behaviour> MakeTechBehaviour() {
  return std::make_unique<TechBehaviour>();
}

}  // namespace mergefort::sim
