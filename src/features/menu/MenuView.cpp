/*
 * Hosts the menu's pages and keeps one of them open at a time. InitView collects the pages once;
 * each opening refreshes the counters, hides the holders and lets OpenView show the requested page
 * a frame later. From then on swipes arrive through OnCenter, which switches pages or sends the
 * strip back. nowOpenView is the shared record of the current page: OpenView and OnCenter both
 * write it, and OnCenter compares against it to tell a real change from a return to the same page.
 * Event listening lasts from OnOpen to OnClose.
 */
#include "features/menu/MenuView.h"

#include <algorithm>
#include <string>

#include "config/GameConfig.h"
#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Panel.h"
#include "engine/ScrollView.h"
#include "features/menu/MenuViewBase.h"
#include "game/GameManager.h"
#include "player/PlayerInfo.h"
#include "services/tips/TipsView.h"
#include "ui/ViewName.h"
#include "ui/ViewTools.h"

namespace mergefort {

namespace {

// The strip lies 1 above the menu and page panels at 2 plus their template depth, so panels with a
// template depth of up to 6 stay below the fly-in.
constexpr int kFlyInDepthAboveMenu = 9;

}  // namespace

std::string_view MenuView::GetViewName() const {
  return ViewName::MenuView;
}

void MenuView::InitView() {
  ViewBase::InitView();
  SetIsMutex(false);
  const engine::GameObject& root = *gameObject();
  lblGold = root.FindComponent<engine::Label>("GroupTop/GroupGold/lblGold");
  lblDiamonds = root.FindComponent<engine::Label>("GroupTop/GroupDiamond/lblDiamonds");
  scrollView = root.FindComponent<engine::ScrollView>("scrollView");
  goldTween = root.FindComponent<AddCurrencyTween>("GroupEffect/AddCurrencyTween");
  diamondTween = root.FindComponent<AddCurrencyTween>("GroupEffect/AddCurrencyTween1");
  if (goldTween)
    goldTween->point = root.Find("GroupEffect/GPoint");
  if (diamondTween)
    diamondTween->point = root.Find("GroupEffect/DPoint");
  // Returning here leaves pages_ empty, so a menu with a broken template opens without a page.
  if (!lblGold || !lblDiamonds || !scrollView || !goldTween || !diamondTween) {
    engine::Engine::Get().log().Error("MenuView: the template lacks a part");
    return;
  }
  for (const auto& holder : scrollView->gameObject()->children()) {
    auto* page = holder->GetComponentInChildren<MenuViewBase>(true);
    if (page == nullptr) {
      engine::Engine::Get().log().Error("MenuView: the holder " + holder->name() +
                                        " holds no page");
      continue;
    }
    // SlotOf returns the first match for a type, so a second page of the same type could never be
    // reached by type. It is skipped and gets no InitView.
    if (Page(page->ViewType()) != nullptr) {
      engine::Engine::Get().log().Error("MenuView: a second " +
                                        std::string(ToString(page->ViewType())) + " page in " +
                                        holder->name() + " is left out");
      continue;
    }
    pages_.push_back({holder.get(), page});
  }
  // Pages are initialised only after all of them are collected, so a page's InitView can already
  // look up the others through the menu.
  for (const PageSlot& slot : pages_)
    slot.page->InitView(*this);
  // The template depths are recorded once, before SetDepths changes them. Measuring them again
  // later would add the menu's depth a second time.
  for (engine::Panel* panel :
       scrollView->gameObject()->GetComponentsInChildren<engine::Panel>(true))
    panelOffsets_.push_back({panel, panel->depth});
}

void MenuView::OnRegisterEvent() {
  if (!scrollView)
    return;
  // The callback holds a Ref and tests it on each call, as the strip may report a centring when
  // the menu is gone or closed.
  engine::Ref<MenuView> self(this);
  scrollView->onCenter.push_back([self](engine::GameObject& holder) {
    if (MenuView* menu = self.Get(); menu != nullptr && menu->IsOpen())
      menu->OnCenter(holder);
  });
}

void MenuView::Listen(bool on) {
  // Opening an already open menu must not register the handlers twice, or each event would be
  // handled twice; repeated calls with the same value do nothing.
  if (on == listening_)
    return;
  listening_ = on;
  EventDispatcher& events = EventDispatcher::Instance();
  const auto change = [&](EventNameList name, void (MenuView::*handler)(const EventData&)) {
    events.ListenTrigger(name, EventHandler::Bind(this, handler), on);
  };
  change(EventNameList::OnGoldChange, &MenuView::OnGoldChange);
  change(EventNameList::OnDiamondsChange, &MenuView::OnDiamondsChange);
  change(EventNameList::OnViewVideo, &MenuView::OnViewVideoCallBack);
}

void MenuView::OnOpen() {
  OnOpen(std::any(MenuViewType::Quests));
}

void MenuView::OnOpen(const std::any& value) {
  ViewBase::OnOpen(value);
  Listen(true);
  const PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  // Change events are not heard while the menu is closed, so both counters are read afresh from
  // the player.
  if (lblGold)
    lblGold->text = ViewTools::GoldToString(player.Gold(), "F1");
  if (lblDiamonds)
    lblDiamonds->text = std::to_string(player.Diamonds());
  SetDepths();
  // Hidden until the page is opened a frame later, so that no page shows half set up.
  for (const PageSlot& slot : pages_)
    slot.holder->SetActive(false);
  const MenuViewType* type = std::any_cast<MenuViewType>(&value);
  engine::Routines& routines = engine::Engine::Get().routines();
  // An opening still waiting for its frame is dropped, so that of two quick requests only the
  // later page opens.
  routines.Stop(opening_);
  opening_ = routines.Start(*this, OpenNextFrame(type != nullptr ? *type : MenuViewType::Quests));
}

engine::Routine MenuView::OpenNextFrame(MenuViewType type) {
  co_await engine::NextFrame();
  OpenView(type);
}

void MenuView::SetDepths() {
  if (!scrollView)
    return;
  const int stripDepth = depth() + 1;
  if (auto* strip = scrollView->gameObject()->GetComponent<engine::Panel>())
    strip->depth = stripDepth;
  // The pages' own panels (the quest list, the wheel, ...) above the strip, in their order.
  for (const auto& [panel, offset] : panelOffsets_) {
    // The panel search also returned the strip itself, whose depth is already set. With the menu
    // at depth 20 the strip gets 21, and a page panel of template depth 3 gets 21 + 1 + 3 = 25.
    if (panel && panel->gameObject() != scrollView->gameObject())
      panel->depth = stripDepth + 1 + offset;
  }
}

void MenuView::CloseAllPages() {
  for (const PageSlot& slot : pages_) {
    if (slot.page->IsOpen())
      slot.page->Close();
  }
}

void MenuView::OpenView(MenuViewType type) {
  CloseAllPages();
  const PageSlot* target = SlotOf(type);
  if (target == nullptr) {
    engine::Engine::Get().log().Warning(std::string("MenuView: no ") + ToString(type) +
                                        " page; the first page opens instead");
    target = pages_.empty() ? nullptr : &pages_.front();
  }
  // The unlocked pages lie side by side to swipe between; a locked one shows only when it is
  // the one asked for.
  for (const PageSlot& slot : pages_)
    slot.holder->SetActive(slot.page->IsUnlocked() || &slot == target);
  if (target == nullptr) {
    // With NONE no slot is found, so OnCenter ignores swipes until a page is opened.
    nowOpenView = MenuViewType::NONE;
    return;
  }
  // The page is recorded before the strip moves, so if centring leads to OnCenter, that finds the
  // page already current and does not open it twice.
  nowOpenView = target->page->ViewType();
  if (scrollView)
    scrollView->CenterOn(*target->holder);
  target->page->Open();
}

void MenuView::OnCenter(engine::GameObject& holder) {
  const PageSlot* open = SlotOf(nowOpenView);
  if (open == nullptr)
    return;
  const auto it = std::find_if(pages_.begin(), pages_.end(),
                               [&](const PageSlot& slot) { return slot.holder.Get() == &holder; });
  if (it == pages_.end() || it->page.Get() == open->page.Get())
    return;
  // A locked page that was opened on request stays in the strip. After a swipe from it to an
  // unlocked neighbour, swiping back is refused here and the strip glides to the neighbour again,
  // while the open page and nowOpenView stay untouched.
  if (!it->page->IsUnlocked()) {
    TipsView::ShowTips(GameConfig::Tip_UnlockedFunction);
    if (scrollView)
      scrollView->GlideTo(*open->holder);
    return;
  }
  CloseAllPages();
  nowOpenView = it->page->ViewType();
  it->page->Open();
}

void MenuView::ShowAddCurrencyTween(AddCurrencyTween::Currency currency, engine::Button* button) {
  AddCurrencyTween* fly =
      currency == AddCurrencyTween::Currency::Gold ? goldTween.Get() : diamondTween.Get();
  if (fly == nullptr)
    return;
  // Without a button the fly-in starts from wherever it last stood, and no button is held.
  if (button != nullptr)
    fly->transform().SetPosition(button->transform().position());
  std::vector<engine::Button*> held;
  if (button != nullptr)
    held.push_back(button);
  fly->Show(currency, depth() + kFlyInDepthAboveMenu, held);
}

void MenuView::OnClose() {
  ViewBase::OnClose();
  CloseAllPages();
  // A menu closed within its first frame still has OpenNextFrame waiting; left running, it would
  // open a page inside the closed menu.
  engine::Engine::Get().routines().Stop(opening_);
  ViewTools::CheckQuestsIsComplete();
  Listen(false);
}

// The event carries an array of three doubles, passed on in the same order. GameManager sets the
// label's text, so without one the counter keeps its old value.
void MenuView::OnGoldChange(const EventData& data) {
  if (GameManager* manager = GameManager::Instance)
    manager->OnGoldLabelAni(lblGold.Get(), data[0].As<double>(), data[1].As<double>(),
                            data[2].As<double>());
}

void MenuView::OnDiamondsChange(const EventData& data) {
  if (lblDiamonds)
    lblDiamonds->text = std::to_string(data.As<int>());
}

void MenuView::OnViewVideoCallBack(const EventData& data) {
  // Closed pages get the outcome too, since the player may have swiped away from the page that
  // asked for the video before it ended.
  for (const PageSlot& slot : pages_) {
    if (MenuViewBase* page = slot.page.Get())
      page->OnViewVideo(data);
  }
}

// The returned pointer leads into pages_ and stays valid because the vector grows only in
// InitView.
const MenuView::PageSlot* MenuView::SlotOf(MenuViewType type) const {
  for (const PageSlot& slot : pages_) {
    if (slot.page && slot.page->ViewType() == type)
      return &slot;
  }
  return nullptr;
}

MenuViewBase* MenuView::Page(MenuViewType type) const {
  const PageSlot* slot = SlotOf(type);
  return slot != nullptr ? slot->page.Get() : nullptr;
}

engine::ScrollView* MenuView::strip() const {
  return scrollView.Get();
}

std::vector<MenuViewBase*> MenuView::Pages() const {
  std::vector<MenuViewBase*> pages;
  for (const PageSlot& slot : pages_) {
    if (slot.page)
      pages.push_back(slot.page.Get());
  }
  return pages;
}

}  // namespace mergefort
