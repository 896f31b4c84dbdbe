// The base of a page of the menu screen (MenuView). A page is a component on an object inside one
// of the menu's page holders; the menu finds it there, runs its InitView once, when the menu is
// created, and opens and closes it as the player swipes. A page stays bound to its buttons and
// events for the life of the menu, also while the menu is hidden; its buttons work only while the
// page and the menu are open.
//
// A new page is its template (a holder in Prefab/UI/UIView/MenuView with the page's template in
// it) and its class, derived from this one and registered by name.
#pragma once

#include <functional>
#include <optional>

#include "config/GameEnums.h"
#include "core/EventData.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/MenuViewType.h"

namespace engine {
class Button;
}  // namespace engine

namespace mergefort {

class MenuView;

class MenuViewBase : public engine::Component {
 public:
  static constexpr const char* kCloseButtonPath = "btnClose";

  [[nodiscard]] virtual MenuViewType ViewType() const = 0;
  // The function that must be unlocked before the page opens by a swipe; none: always open.
  [[nodiscard]] virtual std::optional<Function> UnlockFunction() const { return std::nullopt; }
  [[nodiscard]] bool IsUnlocked() const;

  // Once, from the menu's creation: finds the close button, then RegisterEvent.
  virtual void InitView(MenuView& menu);
  virtual void RegisterEvent();  // binds the close button to OnBtnCloseClick
  virtual void CancelEvent() {}  // when the page goes: what RegisterEvent added beyond buttons
  [[nodiscard]] bool IsOpen() const { return isOpen_; }
  void IsOpen(bool open) { isOpen_ = open; }
  virtual void Open() { isOpen_ = true; }
  virtual void OnViewChange() {}
  virtual void Close() { isOpen_ = false; }
  virtual void OnBtnCloseClick();  // closes the menu
  // A rewarded video's outcome, while the menu is open, handed to every page: a page that asked
  // for it (RewardedVideo) pays; the others let it pass.
  virtual void OnViewVideo(const EventData& /*data*/) {}

  void OnDestroy() override { CancelEvent(); }

 protected:
  [[nodiscard]] MenuView* menu() const { return menu_.Get(); }
  // Runs `handler` on a click of `button` while this page and the menu are open (none is fine).
  void BindButton(engine::Button* button, std::function<void()> handler);

  engine::Ref<engine::Button> btnClose;

 private:
  engine::Ref<MenuView> menu_;
  bool isOpen_ = false;
};

}  // namespace mergefort
