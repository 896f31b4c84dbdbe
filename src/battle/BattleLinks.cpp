// The links of the battle to the profile, the tech upgrades, the stage table and the main screen.
// The profile's values are read and written under the profile's stored keys.
#include "battle/BattleLinks.h"

#include <charconv>
#include <map>
#include <string>

#include "config/ConfigNumbers.h"
#include "config/LocalModelManager.h"
#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

namespace mergefort::BattleLinks {

namespace {

constexpr std::string_view kCurMapLevelKey = "PlayerInfo_CurMapLevel_";
constexpr std::string_view kGoldKey = "PlayerInfo_Gold_";
constexpr std::string_view kTotalEarningsKey = "PlayerInfo_TotalEarnings_";
constexpr std::string_view kDoubleSpeedKey = "Player_Double_Speed_Time_";
constexpr std::string_view kDoubleRevenueKey = "Player_Double_Revenue_Time_";
constexpr std::string_view kDoubleDamageKey = "Player_Double_Damage_Time_";
constexpr std::string_view kTechBuyCountKey = "ShopTechData_BuyCount_Level_";

engine::Prefs* Store() {
  engine::Engine* e = engine::Engine::TryGet();
  return e != nullptr ? &e->prefs() : nullptr;
}

double ReadDouble(std::string_view key) {
  engine::Prefs* prefs = Store();
  if (prefs == nullptr)
    return 0;
  return ParseDecimal(prefs->GetString(key)).value_or(0);
}

void WriteDouble(std::string_view key, double value) {
  if (engine::Prefs* prefs = Store()) {
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    prefs->SetString(key, std::string_view(text, ec == std::errc() ? end - text : 0));
  }
}

int ReadInt(std::string_view key) {
  engine::Prefs* prefs = Store();
  return prefs != nullptr ? prefs->GetInt(key) : 0;
}

// Tech parameters are read at every hit; they change only when an upgrade is bought, which
// posts OnShopTechPriceChange, so they are kept until then.
class TechCache {
 public:
  float Param(int techId) {
    auto it = params_.find(techId);
    if (it == params_.end())
      it = params_.emplace(techId, Load(techId)).first;
    return it->second;
  }
  void Clear() { params_.clear(); }

 private:
  static float Load(int techId) {
    auto row =
        Singleton<LocalModelManager>::GetSingleton().GetShop_TechModelInstance().GetElementById(
            techId);
    if (!row)
      return 0;
    const auto list = ParseDecimalList(row->parameter);
    if (!list || list->empty())
      return 0;
    int count = ReadInt(std::string(kTechBuyCountKey) + std::to_string(techId));
    if (count < 0)
      count = 0;
    if (count >= static_cast<int>(list->size()))
      count = static_cast<int>(list->size()) - 1;
    return static_cast<float>((*list)[count]);
  }
  std::map<int, float> params_;
};

void ForgetTech(const EventData&) {
  Singleton<TechCache>::GetSingleton().Clear();
}

TechCache& Tech() {
  if (!Singleton<TechCache>::Exists())
    EventDispatcher::Instance().AddListenerTrigger(EventNameList::OnShopTechPriceChange,
                                                   EventHandler::Bind(&ForgetTech));
  return Singleton<TechCache>::GetSingleton();
}

engine::GameObject* FindByName(engine::GameObject& object, std::string_view name) {
  for (const auto& child : object.children()) {
    if (child->name() == name)
      return child.get();
    if (engine::GameObject* found = FindByName(*child, name))
      return found;
  }
  return nullptr;
}

engine::GameObject* FindInScene(std::string_view name) {
  engine::Engine* e = engine::Engine::TryGet();
  return e != nullptr ? FindByName(e->root(), name) : nullptr;
}

}  // namespace

int CurMapLevel() {
  const int level = ReadInt(kCurMapLevelKey);
  return level == 0 ? 1 : level;
}

void SetCurMapLevel(int level) {
  if (engine::Prefs* prefs = Store())
    prefs->SetInt(kCurMapLevelKey, level);
  EventDispatcher::Instance().InvokeTrigger(EventNameList::OnStageLevelChange, level);
}

void AddKillGold(double gold) {
  const double old = ReadDouble(kGoldKey);
  WriteDouble(kGoldKey, old + gold);
  EventDispatcher::Instance().InvokeTrigger(EventNameList::OnGoldChange,
                                            EventData::Array(old, gold, old + gold));
  const double total = ReadDouble(kTotalEarningsKey) + gold;
  WriteDouble(kTotalEarningsKey, total);
  EventDispatcher::Instance().InvokeTrigger(EventNameList::OnTotalEarningsChange, total);
}

bool IsEvolutioning() {
  return false;
}

bool IsDoubleSpeed() {
  return ReadInt(kDoubleSpeedKey) > 0;
}

bool IsDoubleRevenue() {
  return ReadInt(kDoubleRevenueKey) > 0;
}

bool IsDoubleDamage() {
  return ReadInt(kDoubleDamageKey) > 0;
}

float TechParam(int techId) {
  return Tech().Param(techId);
}

const Stage_Item* StageRowById(int id) {
  return Singleton<LocalModelManager>::GetSingleton()
      .GetStage_ItemModelInstance()
      .GetElementById(id)
      .get();
}

int StageRowCount() {
  return static_cast<int>(Singleton<LocalModelManager>::GetSingleton()
                              .GetStage_ItemModelInstance()
                              .GetAllElements()
                              .size());
}

void StartAimShoot() {}
void StopAimShoot() {}
void FindEnemy() {}
void OnRefreshBossInfo() {}
void OpenStageLevelTween(int) {}
void OpenBossLevelTween(int) {}

engine::GameObject* GoldParent() {
  return FindInScene("GoldParent");
}

engine::GameObject* GoldPoint() {
  return FindInScene("GPoint");
}

void PlaySound(std::string_view) {}
void Vibrate(int) {}

}  // namespace mergefort::BattleLinks
