/*
 * Carries a view from creation through opening and closing to destruction. Opening marks the view
 * open, activates its object and, if it is animated, starts a fade and a two-step scale; closing
 * clears the mark first and hides the object at once or when the scale chain ends. The open mark
 * is shared state: it gates the clicks of bound buttons and keeps a second close from running.
 * Both animations use the same two tween handles, so starting one can stop the other.
 */
#include "ui/ViewBase.h"

#include <string>

#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Easing.h"
#include "engine/Engine.h"
#include "engine/Panel.h"
#include "engine/Sprite.h"
#include "engine/TemplateFields.h"
#include "ui/ViewManager.h"

namespace mergefort {

namespace {

// The open animation: the dimmer fades in while the content overshoots, then settles.
constexpr float kOpenFadeSeconds = 0.28f;
// Growing and settling take 0.12 + 0.16 = 0.28 s, the length of the fade, so dimmer and content
// finish together.
constexpr float kOpenGrowSeconds = 0.12f;
constexpr float kOpenSettleSeconds = 0.16f;
// The close animation: the dimmer fades out while the content swells a little, then vanishes.
constexpr float kCloseFadeSeconds = 0.25f;
// As with opening, 0.08 + 0.17 = 0.25 s matches the fade; changing one of the three means
// adjusting another.
constexpr float kCloseSwellSeconds = 0.08f;
constexpr float kCloseShrinkSeconds = 0.17f;

constexpr engine::Vec3 kOvershoot{1.15f, 1.15f, 1};
constexpr engine::Vec3 kFullSize{1, 1, 1};
constexpr engine::Vec3 kOpenStart{0, 0, 0};
constexpr engine::Vec3 kClosedSize{0, 0, 1};

void RunIfSet(const std::function<void()>& call) {
  if (call)
    call();
}

}  // namespace

bool ViewBase::IsActive() const {
  const engine::GameObject* object = gameObject();
  return object != nullptr && !destroyed() && object->activeInHierarchy();
}

void ViewBase::Awake() {
  // This comes before InitView, so the subclass hooks already find a panel. Without one, SetDepth
  // would do nothing and depth() would read 0.
  if (panel() == nullptr) {
    // Depths are what orders views; a template without a panel would be drawn with the board.
    engine::Engine::Get().log().Warning("view " + gameObject()->Path() +
                                        " has no Panel in its template; one is added");
    gameObject()->AddComponent<engine::Panel>();
  }
  InitView();
  OnRegisterEvent();
}

void ViewBase::OnDestroy() {
  OnCancelEvent();
}

void ViewBase::LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) {
  engine::ReadBool(fields, "animView", &animView, context);
  engine::ReadBool(fields, "isMutex", &isMutex, context);
}

void ViewBase::InitView() {
  // In a view that is not animated both refs stay empty. FadeBackground then does nothing, and
  // AnimatedObject falls back to the view's own object.
  if (!animView)
    return;
  if (engine::GameObject* bg = gameObject()->Find("picBg")) {
    bgImg = bg->GetComponent<engine::Sprite>();
    if (bgImg)
      bgImg->color = {0, 0, 0, 0};
    else
      engine::Engine::Get().log().Warning("view " + gameObject()->Path() +
                                          ": picBg has no Sprite to fade");
  }
  m_ContentTrans = gameObject()->Find("Content");
  // An OnOpen override that skips the base would leave the content at this zero scale, since it is
  // AnimOpen that grows it.
  if (m_ContentTrans)
    m_ContentTrans->transform().SetLocalScale({0, 0, 0});
}

void ViewBase::Show() {
  // Set before the animation starts, so bound buttons already answer while the view is still
  // growing.
  isOpen_ = true;
  gameObject()->SetActive(true);
  if (animView)
    AnimOpen({});
}

void ViewBase::OnOpen() {
  Show();
}

void ViewBase::OnOpen(const std::any& /*value*/) {
  Show();
}

// For an animated view this returns while the object is still active; Close follows about 0.25 s
// later, from the end of the scale chain. Code that needs the view hidden belongs in Close, not
// after this call.
void ViewBase::OnClose() {
  if (!animView) {
    Close();
    return;
  }
  engine::Ref<ViewBase> self(this);
  AnimClose([self] {
    if (ViewBase* view = self.Get())
      view->Close();
  });
}

void ViewBase::CloseOnce() {
  // A view closed twice would run a subclass's close (a payout) twice; a hidden or never opened
  // one has nothing to close.
  if (!isOpen_)
    return;
  // Cleared before OnClose, so a close requested again from inside an override returns at the
  // check above.
  isOpen_ = false;
  OnClose();
}

void ViewBase::Close() {
  // Close can also be called directly, without CloseOnce, so the mark is cleared here too.
  isOpen_ = false;
  gameObject()->SetActive(false);
  // A hidden view must not keep its old depth, because the manager counts hidden views when it
  // looks for the highest one. With dialogs at 110 and 120, hiding the upper one lets the next
  // dialog open at 120 again instead of 130.
  SetDepth(ViewManager::kBaseDepth);
}

engine::Button* ViewBase::BindCloseButton(std::string_view path) {
  engine::GameObject* object = gameObject()->Find(path);
  engine::Button* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
  if (button == nullptr) {
    engine::Engine::Get().log().Error("view " + gameObject()->Path() + ": no close button at " +
                                      std::string(path));
    return nullptr;
  }
  engine::Ref<ViewBase> self(this);
  // Going through the manager rather than calling CloseOnce here also runs its guide check and
  // gives the board its drags back.
  BindButton(button, [self] {
    if (ViewBase* view = self.Get())
      Singleton<ViewManager>::GetSingleton().CloseView(view->GetViewName());
  });
  return button;
}

void ViewBase::BindButton(engine::Button* button, std::function<void()> handler) {
  if (button == nullptr)
    return;
  engine::Ref<ViewBase> self(this);
  // The open check has to run at click time: binding usually happens in OnRegisterEvent, before
  // the view has been opened. Handlers are appended, so binding a button twice runs both.
  button->onClick.push_back([self, handler = std::move(handler)] {
    if (const ViewBase* view = self.Get(); view != nullptr && view->IsOpen())
      handler();
  });
}

engine::Panel* ViewBase::panel() const {
  return gameObject() != nullptr ? gameObject()->GetComponent<engine::Panel>() : nullptr;
}

int ViewBase::depth() const {
  const engine::Panel* p = panel();
  return p != nullptr ? p->depth : 0;
}

void ViewBase::SetDepth(int depth) {
  if (engine::Panel* p = panel())
    p->depth = depth;
}

engine::GameObject& ViewBase::AnimatedObject() const {
  engine::GameObject* content = m_ContentTrans.Get();
  return content != nullptr ? *content : *gameObject();
}

void ViewBase::StopAnimation() {
  engine::Tweens& tweens = engine::Engine::Get().tweens();
  tweens.Kill(scaleTween_);
  tweens.Kill(alphaTween_);
  scaleTween_ = {};
  alphaTween_ = {};
}

void ViewBase::FadeBackground(float from, float to, float duration) {
  engine::Sprite* bg = bgImg.Get();
  if (bg == nullptr)
    return;
  // Applied at once, so the dimmer does not show its previous alpha until the first tween step.
  bg->SetAlpha(from);
  engine::Ref<engine::Sprite> sprite(bg);
  alphaTween_ = engine::Engine::Get()
                    .tweens()
                    .To([sprite] { return sprite ? sprite->color.a : 0.0f; },
                        [sprite](float a) {
                          if (sprite)
                            sprite->SetAlpha(a);
                        },
                        to, duration)
                    .From(from)
                    .SetEase(engine::Ease::Linear)
                    .SetTarget(*bg);
}

void ViewBase::AnimOpen(std::function<void()> call) {
  StopAnimation();
  FadeBackground(0, 1, kOpenFadeSeconds);
  engine::Tweens& tweens = engine::Engine::Get().tweens();
  engine::Transform& scaled = AnimatedObject().transform();
  // The first tween step comes in the next tween phase; until then the view must not show at
  // whatever size it had.
  scaled.SetLocalScale(kOpenStart);
  engine::Ref<ViewBase> self(this);
  // The content goes from 0 to 1.15 in 0.12 s, then back to 1 in 0.16 s. The caller's function is
  // handed on to the second tween and runs when that one ends.
  scaleTween_ = tweens.ScaleTo(scaled, kOvershoot, kOpenGrowSeconds)
                    .From(kOpenStart)
                    .SetEase(engine::Ease::InOutSine)
                    .OnComplete([self, &tweens, &scaled, call = std::move(call)] {
                      ViewBase* view = self.Get();
                      // If the view is gone by now, the chain stops here and the caller's function
                      // does not run.
                      if (view == nullptr)
                        return;
                      // The second tween takes over the same handle, so StopAnimation reaches
                      // whichever step is running.
                      view->scaleTween_ = tweens.ScaleTo(scaled, kFullSize, kOpenSettleSeconds)
                                              .From(kOvershoot)
                                              .SetEase(engine::Ease::InOutSine)
                                              .OnComplete([call] { RunIfSet(call); });
                    });
}

void ViewBase::AnimClose(std::function<void()> call) {
  StopAnimation();
  FadeBackground(1, 0, kCloseFadeSeconds);
  engine::Tweens& tweens = engine::Engine::Get().tweens();
  engine::Transform& scaled = AnimatedObject().transform();
  // A view closed halfway through its opening jumps to full size here, which is where the swell to
  // 1.15 begins.
  scaled.SetLocalScale(kFullSize);
  engine::Ref<ViewBase> self(this);
  scaleTween_ = tweens.ScaleTo(scaled, kOvershoot, kCloseSwellSeconds)
                    .From(kFullSize)
                    .SetEase(engine::Ease::InSine)
                    .OnComplete([self, &tweens, &scaled, call = std::move(call)] {
                      ViewBase* view = self.Get();
                      if (view == nullptr)
                        return;
                      view->scaleTween_ = tweens.ScaleTo(scaled, kClosedSize, kCloseShrinkSeconds)
                                              .From(kOvershoot)
                                              .SetEase(engine::Ease::InOutSine)
                                              .OnComplete([call] { RunIfSet(call); });
                    });
}

}  // namespace mergefort
