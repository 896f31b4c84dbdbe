// The base of every view: a page or dialog built from a template under Prefab/UI/UIView/ and
// opened and closed by name through the ViewManager. A view is shown by activating its object and
// hidden by deactivating it; its panel's depth orders it among the other views.
//
// Hooks, in the order a subclass meets them:
//   InitView        once, when the view object is created: look widgets up by child path
//   OnRegisterEvent right after InitView: attach button handlers and event listeners
//   OnOpen          every open (OnOpen(value) when the open carries an argument)
//   OnClose         once per opening: the manager closes only a view that is open and not already
//                   closing; Close hides the view once any close animation is over
//   OnCancelEvent   when the view object is destroyed: detach what OnRegisterEvent attached
// Overrides call the base first. A subclass that overrides one OnOpen overload brings in the other
// with `using ViewBase::OnOpen;`.
//
// An animated view (template field "animView") pops its "Content" child (or itself, without one)
// from nothing to full size and fades its "picBg" dimmer in; closing plays the reverse.
#pragma once

#include <any>
#include <functional>
#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Tweens.h"

namespace engine {
class Button;
class Panel;
class Sprite;
}  // namespace engine

namespace mergefort {

class ViewBase : public engine::Component {
 public:
  bool animView = false;  // plays the open and close animations
  bool isMutex = false;   // belongs to the group of views that close one another

  bool IsMutex() const { return isMutex; }
  void SetIsMutex(bool mutex) { isMutex = mutex; }
  bool IsActive() const;  // the view object is active in the scene
  // Opened, and no close begun since: a closing view still shows until its animation ends, but
  // it is closed only once and its buttons do nothing.
  bool IsOpen() const { return isOpen_; }

  virtual void OnOpen();
  virtual void OnOpen(const std::any& value);
  virtual void OnRegisterEvent() {}
  virtual void OnCancelEvent() {}
  virtual void OnClose();
  virtual void Close();
  virtual void InitView();
  // The view's ViewName constant; the manager places views by it.
  virtual std::string_view GetViewName() const { return {}; }

  // The open and close animations; `call` (none is fine) runs when the animation has ended.
  // Each starts from its fixed start values and stops the other one, so that a view reopened
  // while it closes is not hidden when the old close would have ended.
  void AnimOpen(std::function<void()> call);
  void AnimClose(std::function<void()> call);

  int depth() const;         // the depth of the view's panel
  void SetDepth(int depth);  // of the view's panel
  engine::Panel* panel() const;

  void Awake() final;      // the creation hook: InitView, then OnRegisterEvent
  void OnDestroy() final;  // OnCancelEvent
  // Keys "animView" and "isMutex" (booleans, default false).
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;

 protected:
  static constexpr std::string_view kCloseButtonPath = "Content/btnClose";
  // Makes the button at `path` close this view through the manager, as every close button does
  // (call it from OnRegisterEvent). None, with an error naming the path, when there is no button.
  engine::Button* BindCloseButton(std::string_view path = kCloseButtonPath);
  // Runs `handler` on a click of `button` while the view is open (none is fine: nothing bound).
  void BindButton(engine::Button* button, std::function<void()> handler);

  engine::Ref<engine::Sprite> bgImg;               // "picBg" of an animated view
  engine::Ref<engine::GameObject> m_ContentTrans;  // "Content" of an animated view

 private:
  friend class ViewManager;
  // The manager's close: OnClose, once per opening.
  void CloseOnce();
  void Show();
  void StopAnimation();
  engine::GameObject& AnimatedObject() const;
  void FadeBackground(float from, float to, float duration);

  engine::TweenHandle scaleTween_;
  engine::TweenHandle alphaTween_;
  bool isOpen_ = false;
};

}  // namespace mergefort
