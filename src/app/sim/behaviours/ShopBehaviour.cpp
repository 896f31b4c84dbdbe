// The cannon shop: now and then a player with gold to spend and a free cell looks for a better
// cannon than the quick buy offers, and it takes the shop's free video cannon whenever the shop
// button shows it.
#include "app/GameSession.h"
#include "app/sim/behaviours/Behaviours.h"
#include "app/sim/behaviours/ShopOffers.h"
#include "app/sim/behaviours/ViewWidgets.h"
#include "engine/GameObject.h"
#include "ui/ViewName.h"

namespace mergefort::sim {

namespace {

constexpr const char* kShopButton = "MainView/GroupBottom/BtnShop";
constexpr const char* kVideoBadge = "MainView/GroupBottom/BtnShop/picVideo";
constexpr double kSecondsBetweenVisits = 120;
// A video the network had not ready ("No more video") is asked for again a minute later.
constexpr double kSecondsBetweenVideos = 60;
// A price read off the screen is rounded ("1.5K"); a buy it cannot pay does nothing, so a visit
// stops after a few.
constexpr int kTapsPerVisit = 3;

class ShopBehaviour : public Behaviour {
 public:
  explicit ShopBehaviour(bool videos) : Behaviour("shop", {ViewName::ShopView}), videos_(videos) {}

  bool Open(GameSession& session, const Look& look) override {
    if (look.freeMergeCells == 0)
      return false;
    const double gold = look.seen.profile.gold;
    const double quickBuy = look.seen.quickBuyPrice;
    const bool videoOffer =
        videos_ && look.seconds >= nextVideo_ && ViewIfOpen(session, kVideoBadge) != nullptr;
    if (!videoOffer && (look.seconds < nextVisit_ || gold < quickBuy))
      return false;
    nextVisit_ = look.seconds + kSecondsBetweenVisits;
    return TapIfShown(session, kShopButton);
  }

  bool Play(GameSession& session, std::string_view view, const Look& look) override {
    engine::GameObject* shop = ViewIfOpen(session, view);
    if (shop == nullptr || look.freeMergeCells == 0 || taps_.Count(look) >= kTapsPerVisit)
      return false;
    engine::Button* button = videos_ && taps_.Count(look) == 0 && look.seconds >= nextVideo_
                                 ? ButtonByWord(*shop, {"video", "movie"})
                                 : nullptr;
    if (button != nullptr) {
      nextVideo_ = look.seconds + kSecondsBetweenVideos;
    } else {
      const std::vector<Offer> offers = OffersIn(*shop);
      const Offer* best = BestOffer(offers, look);
      button = best != nullptr ? best->buy : nullptr;
    }
    return taps_.Tap(session, button, look);
  }

 private:
  // The highest cannon the gold affords, if it is above the one the quick buy offers.
  static const Offer* BestOffer(const std::vector<Offer>& offers, const Look& look) {
    const double gold = look.seen.profile.gold;
    const int quickBuyLevel = look.seen.quickBuyLevel.value_or(0);
    const Offer* best = nullptr;
    for (const Offer& offer : offers) {
      if (offer.forDiamonds || !offer.price || !offer.level || *offer.price > gold ||
          *offer.level <= quickBuyLevel)
        continue;
      if (best == nullptr || *offer.level > *best->level)
        best = &offer;
    }
    return best;
  }

  bool videos_;
  double nextVisit_ = 0;
  double nextVideo_ = 0;
  TapsThisOpening taps_;
};

}  // namespace

std::unique_ptr<Behaviour> MakeShopBehaviour(const Policy& policy) {
  return std::make_unique<ShopBehaviour>(policy.watchesVideos);
}

}  // namespace mergefort::sim
