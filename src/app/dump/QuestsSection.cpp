/*
 * Reports the quests in two views: the module's full list with each quest's progress and reward,
 * and the lines the quests page shows. The module is required and its absence makes the whole
 * section null, while a missing page only leaves "page" null. Both views carry quest ids, so a
 * shown line can be matched to its entry in the list.
 */
#include "app/GameSession.h"
#include "app/dump/Sections.h"
#include "core/Singleton.h"
#include "features/menu/MenuView.h"
#include "features/quests/QuestsItem.h"
#include "features/quests/QuestsView.h"
#include "modules/ModuleManager.h"
#include "modules/QuestsModule.h"
#include "player/PlayerInfo.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {

namespace {

nlohmann::json List(const QuestsModule& module) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& quest : module.listData) {
    // Type and reward are each chosen by one comparison: whatever is not Video reads "merge", and
    // whatever is not Gold reads "diamonds". A new enum value would fall under the second name
    // until it is given its own.
    list.push_back({{"id", quest->Data().id},
                    {"type", quest->Type == QuestsType::Video ? "video" : "merge"},
                    {"count", quest->Data().count},
                    {"nowCount", quest->NowCount()},
                    {"complete", quest->IsComplete()},
                    {"received", quest->IsReceive()},
                    {"reward", quest->RewardType == CurrencyType::Gold ? "gold" : "diamonds"},
                    {"amount", quest->RewardValue}});
  }
  return list;
}

}  // namespace

nlohmann::json DumpQuests(GameSession&) {
  const QuestsModule* module = ModuleManager::GetQuestsModule();
  if (module == nullptr)
    return nullptr;
  const PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  // "page" starts as null so that the key is there even when no page is found; it is overwritten
  // below once there is one.
  nlohmann::json dump = {{"mergeCount", player.MergeCount()},
                         {"videoCount", player.VideoCount()},
                         {"completedToday", module->listQuestsItem},
                         {"list", List(*module)},
                         {"page", nullptr}};
  const auto* menu = Singleton<ViewManager>::GetSingleton().GetView<MenuView>(ViewName::MenuView);
  // Null both without a menu and when the menu's Quests page is missing or of another class.
  const auto* page =
      menu != nullptr ? dynamic_cast<const QuestsView*>(menu->Page(MenuViewType::Quests)) : nullptr;
  if (page != nullptr) {
    nlohmann::json lines = nlohmann::json::array();
    for (const QuestsItem* line : page->ShownLines())
      lines.push_back(line->quest->Data().id);
    dump["page"] = {{"open", page->IsOpen()}, {"lines", lines}, {"allDone", page->allDoneShown()}};
  }
  return dump;
}

}  // namespace mergefort
