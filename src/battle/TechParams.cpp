/*
 * Remembers tech values so that repeated reads skip the shop lookup. A value is loaded when first
 * asked for, and OnShopTechPriceChange drops them all together, so the next read of each loads
 * afresh.
 */
#include "battle/TechParams.h"

#include <array>

#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "modules/ModuleManager.h"
#include "modules/ShopItemModule.h"

namespace mergefort {

namespace {

constexpr int kTechIds = static_cast<int>(TechDataType::TapRevenue) + 1;

class TechParamCache {
 public:
  float Param(TechDataType type) {
    const int id = static_cast<int>(type);
    // Ids past TapRevenue have no slot; they still get a value, but through a full lookup on every
    // call.
    if (id < 0 || id >= kTechIds)
      return Load(type);
    auto& slot = slots_[static_cast<size_t>(id)];
    if (!slot.known) {
      slot.value = Load(type);
      slot.known = true;
    }
    return slot.value;
  }
  void Forget() { slots_ = {}; }

 private:
  static float Load(TechDataType type) {
    const ShopItemModule* shop = ModuleManager::GetShopModule();
    const ShopTechData* tech =
        shop != nullptr ? shop->GetTechDataByID(static_cast<int>(type)) : nullptr;
    return tech != nullptr ? tech->GetCurrentParam() : 0;
  }

  // The flag is separate because 0 is a real result, also given when the shop or the tech is
  // missing.
  struct Slot {
    bool known = false;
    float value = 0;
  };
  std::array<Slot, kTechIds> slots_{};
};

void ForgetTechParams(const EventData&) {
  Singleton<TechParamCache>::GetSingleton().Forget();
}

TechParamCache& Cache() {
  // The cache and the event bus both end with the session, so each session listens afresh.
  if (!Singleton<TechParamCache>::Exists())
    EventDispatcher::Instance().AddListenerTrigger(EventNameList::OnShopTechPriceChange,
                                                   EventHandler::Bind(&ForgetTechParams));
  // Comes after the Exists test, so the listener is added once per cache and not on every read.
  return Singleton<TechParamCache>::GetSingleton();
}

}  // namespace

float CurrentTechParam(TechDataType type) {
  return Cache().Param(type);
}

}  // namespace mergefort
