// The menu screen: one view hosting pages side by side in a strip that scrolls sideways (the
// quests, the spin wheel, and the pages later features add), with its own gold and diamond
// counters and fly-ins. It opens on one page; a swipe glides the strip to the nearest page and
// opens that one, unless it is still locked. Rewarded-video outcomes reach every page while the
// menu is open.
//
// Template: "GroupTop/GroupGold/lblGold", "GroupTop/GroupDiamond/lblDiamonds", the strip
// "scrollView" (a ScrollView with centerOnChild and a Panel) whose children are the page holders,
// each holding one page (a MenuViewBase), and "GroupEffect" with the fly-ins "AddCurrencyTween"
// (gold) and "AddCurrencyTween1" (diamonds) and their targets "GPoint" and "DPoint".
#pragma once

#include <any>
#include <string_view>
#include <vector>

#include "core/EventData.h"
#include "engine/Ref.h"
#include "engine/Routines.h"
#include "services/effects/AddCurrencyTween.h"
#include "ui/MenuViewType.h"
#include "ui/ViewBase.h"

namespace engine {
class Button;
class GameObject;
class Label;
class Panel;
class ScrollView;
}  // namespace engine

namespace mergefort {

class MenuViewBase;

class MenuView : public ViewBase {
 public:
  MenuViewType nowOpenView = MenuViewType::NONE;  // the page shown

  [[nodiscard]] std::string_view GetViewName() const override;
  void InitView() override;  // finds the widgets and the pages and runs each page's InitView
  void OnRegisterEvent() override;
  using ViewBase::OnOpen;
  void OnOpen() override;                       // on the quests page
  void OnOpen(const std::any& value) override;  // on the page of that MenuViewType
  void OnClose() override;

  // Closes every page and opens the one of that type, centred in the strip.
  void OpenView(MenuViewType type);
  // The strip glides to `holder` after a swipe: opens its page unless it is already shown; a
  // locked page is refused (the strip goes back, with the tip "Locked!").
  void OnCenter(engine::GameObject& holder);
  // The gold or diamond fly-in, bursting from `button` (held while it flies), above the menu.
  void ShowAddCurrencyTween(AddCurrencyTween::Currency currency, engine::Button* button);

  void OnGoldChange(const EventData& data);
  void OnDiamondsChange(const EventData& data);
  void OnViewVideoCallBack(const EventData& data);

  [[nodiscard]] MenuViewBase* Page(MenuViewType type) const;
  [[nodiscard]] MenuViewBase* OpenPage() const { return Page(nowOpenView); }
  // Every page, in strip order.
  [[nodiscard]] std::vector<MenuViewBase*> Pages() const;
  [[nodiscard]] engine::ScrollView* strip() const;

 private:
  struct PageSlot {
    engine::Ref<engine::GameObject> holder;
    engine::Ref<MenuViewBase> page;
  };
  void Listen(bool on);
  void CloseAllPages();
  void SetDepths();
  engine::Routine OpenNextFrame(MenuViewType type);
  [[nodiscard]] const PageSlot* SlotOf(MenuViewType type) const;

  struct PanelOffset {
    engine::Ref<engine::Panel> panel;
    int offset;  // its depth in the template, kept above the strip
  };

  std::vector<PageSlot> pages_;
  std::vector<PanelOffset> panelOffsets_;
  bool listening_ = false;
  engine::RoutineHandle opening_;
  engine::Ref<engine::Label> lblGold, lblDiamonds;
  engine::Ref<engine::ScrollView> scrollView;
  engine::Ref<AddCurrencyTween> goldTween, diamondTween;
};

}  // namespace mergefort
