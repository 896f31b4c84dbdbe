/*
 * Describes the menu and each of its pages, then the position of the strip they sit in. The result
 * is null until the view manager has a menu.
 */
#include "app/GameSession.h"
#include "app/dump/Sections.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ScrollView.h"
#include "features/menu/MenuView.h"
#include "features/menu/MenuViewBase.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {

nlohmann::json DumpMenu(GameSession&) {
  const auto* menu = Singleton<ViewManager>::GetSingleton().GetView<MenuView>(ViewName::MenuView);
  if (menu == nullptr)
    return nullptr;
  nlohmann::json pages = nlohmann::json::array();
  for (const MenuViewBase* page : menu->Pages()) {
    // "shown" is read from the page's parent object, not from the page itself, and is separate
    // from "open". A page without a parent counts as not shown.
    const engine::GameObject* holder = page->gameObject()->parent();
    pages.push_back({{"type", ToString(page->ViewType())},
                     {"unlocked", page->IsUnlocked()},
                     {"shown", holder != nullptr && holder->activeSelf()},
                     {"open", page->IsOpen()}});
  }
  // Without a strip the offset reads 0 and gliding false, so these values alone do not prove that
  // a strip exists.
  const engine::ScrollView* strip = menu->strip();
  return {{"open", menu->IsOpen()},
          {"page", ToString(menu->nowOpenView)},
          {"pages", pages},
          {"offset", strip != nullptr ? strip->contentOffset().x : 0.0f},
          {"gliding", strip != nullptr && strip->gliding()}};
}

}  // namespace mergefort
