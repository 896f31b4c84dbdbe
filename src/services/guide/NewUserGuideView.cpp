/*
 * Runs the guide as a small state machine around NowGuideID. StartGuide claims it for a step not
 * yet played and lays the overlay out from the step's data, Update then shrinks the spotlight, and
 * CloseGuide marks the step played, frees the id, hides the overlay and tells the listeners.
 * InitView has to find the parts first; a part it does not find is skipped by the methods that use
 * it. Positions are stretched by factors that depend on the camera size and the step.
 */
#include "services/guide/NewUserGuideView.h"

#include <nlohmann/json.hpp>
#include <string>

#include "analytics/AnalyticsEvent.h"
#include "core/DebugTool.h"
#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Resources.h"
#include "engine/UiTween.h"
#include "engine/Widget.h"
#include "services/effects/CameraSize.h"
#include "ui/ViewManager.h"

namespace mergefort {

namespace {

// Where Show puts the finger for each step before a finger path, if the step has one, takes it
// over.
const engine::Vec3 kFingerRest{15, -15, 0};

// Puts a pane over a screen rectangle; an empty one covers nothing.
void Cover(engine::Widget* pane, float x0, float y0, float x1, float y1) {
  if (pane == nullptr)
    return;
  // An opening that reaches past the screen would give a negative size: with its top at -20 the
  // top pane would be -20 high, and max makes that 0.
  pane->width = std::max(0.0f, x1 - x0);
  pane->height = std::max(0.0f, y1 - y0);
  pane->transform().SetPosition({(x0 + x1) / 2, (y0 + y1) / 2, 0});
}

}  // namespace

void NewUserGuideView::Awake() {
  // A second overlay leaves before it takes Instance or replaces startGuide, so the first one
  // stays in charge.
  if (Instance != nullptr && Instance != this) {
    gameObject()->Destroy();  // one overlay per scene
    return;
  }
  Instance.Set(this);
  // The view manager is built below the guide and starts step 4 through this.
  Singleton<ViewManager>::GetSingleton().startGuide = [](int id) {
    // Looks the overlay up at each call instead of capturing this, because OnDestroy leaves the
    // callback in the view manager.
    if (Instance != nullptr)
      Instance->StartGuide(id);
  };
  InitView();
}

void NewUserGuideView::OnDestroy() {
  Instance.Clear(this);
}

void NewUserGuideView::InitView() {
  // A second pass would add another click handler to btnNext and could save a style that
  // PlayFinger has already changed.
  if (initialised)
    return;
  initialised = true;
  engine::GameObject& root = *gameObject();
  group = root.Find("Group");
  textGroup = root.Find("Group/Text");
  lblName = root.FindComponent<engine::Label>("Group/Text/lblName");
  btnNext = root.FindComponent<engine::Button>("Group/Text/btnNext");
  mask = root.Find("Group/Mask");
  finger = root.Find("Group/Finger");
  fingerTween = root.FindComponent<engine::TweenPosition>("Group/Finger");
  // The template's own style is saved because PlayFinger overwrites it for the drag steps and
  // needs it back for the others.
  if (fingerTween)
    fingerStyle = fingerTween->style;
  blocker = root.Find("Group/Blocker");
  paneTop = root.FindComponent<engine::Widget>("Group/PaneTop");
  paneBottom = root.FindComponent<engine::Widget>("Group/PaneBottom");
  paneLeft = root.FindComponent<engine::Widget>("Group/PaneLeft");
  paneRight = root.FindComponent<engine::Widget>("Group/PaneRight");
  // Only reported: the parts that were found are still used.
  if (!group || !textGroup || !lblName || !btnNext || !mask || !finger || !fingerTween ||
      !blocker || !paneTop || !paneBottom || !paneLeft || !paneRight)
    engine::Engine::Get().log().Error("NewUserGuideView: the overlay template lacks a part");
  if (btnNext) {
    btnNext->onClick.push_back([this] { OnBtnClick(); });
    btnNext->gameObject()->SetActive(false);
  }
  SetShown(false);
}

NewUserGuideView::Factors NewUserGuideView::ScaleFactors(int id, float s) {
  // The vertical factor comes first, then the horizontal. At s = 1.2 step 1 gets {1.2, 1.2}, step
  // 4 gets {1.2, 1} and step 5 gets {1, 1}; at 1 or below both stay s for every step.
  Factors f{s, s};
  if (s > 1) {
    // The tech shop's steps sit on a dialog that does not stretch; 4 and 6 point at the bottom
    // bar, which only moves vertically.
    if (id == 4 || id == 6)
      f = {s, 1};
    else if (id == 5 || id == 7 || id == 8)
      f = {1, 1};
  }
  return f;
}

void NewUserGuideView::StartGuide(int id) {
  DebugTool::Log("StartGuide:" + std::to_string(id));
  UserGuide* guide = GetUserGuide(id);
  // A played (or unknown) step shows nothing, so it must not claim the screen either: the drop
  // rules and the idle hint read NowGuideID as "a step is on screen".
  if (guide == nullptr || guide->IsPlay())
    return;
  NowGuideID = id;
  const float s = CameraSize::cameraSize;
  Show(*guide, ScaleFactors(id, s), s);
}

void NewUserGuideView::Show(const UserGuide& guide, Factors f, float s) {
  if (lblName)
    lblName->text = guide.name;
  if (textGroup)
    textGroup->transform().SetLocalPosition(
        {guide.namePos.x, f.v * guide.namePos.y, guide.namePos.z});
  if (finger) {
    finger->transform().SetLocalPosition(kFingerRest);
    finger->transform().SetLocalRotation(engine::Quat::Euler(guide.fingerRotate));
  }
  // Update shrinks the mask towards this size, starting from the large scale set just below.
  targetMaskScale = guide.maskScale;
  if (mask) {
    mask->transform().SetLocalScale({kMaskStartScale, kMaskStartScale, kMaskStartScale});
    mask->transform().SetLocalPosition(
        {f.h * guide.maskPos.x, f.v * guide.maskPos.y, guide.maskPos.z});
  }
  if (blocker) {
    // The opening's size follows the camera size in every step, whereas its place follows the
    // factors chosen for the step.
    blocker->transform().SetLocalScale(guide.colliderScale * s);
    blocker->transform().SetLocalPosition(
        {f.h * guide.colliderPos.x, f.v * guide.colliderPos.y, guide.colliderPos.z});
  }
  PlayFinger(guide, f);
  SetShown(true);
  // Comes after the blocker is placed, since the panes are laid out from its position and scale on
  // the screen.
  LayoutBlocker();
}

void NewUserGuideView::PlayFinger(const UserGuide& guide, Factors f) {
  if (!fingerTween)
    return;
  // Stopped before the early return, so that a step without a path does not inherit the motion of
  // the step before it.
  fingerTween->Stop();
  if (!guide.HasFingerPath())
    return;
  // Only y is stretched; x is used as the template gives it, unlike the mask and the blocker.
  const auto stretch = [&](engine::Vec3 p) { return engine::Vec3{p.x, f.v * p.y, p.z}; };
  fingerTween->from = stretch(guide.fingerStartPos);
  fingerTween->to = stretch(guide.fingerEndPos);
  // The drag steps replay the finger's whole path; the others keep the template's tap motion.
  fingerTween->style =
      (guide.id == 2 || guide.id == 3) ? engine::UiTweener::Style::Loop : fingerStyle;
  fingerTween->PlayFromStart(true);
}

engine::Rect NewUserGuideView::OpeningRect() const {
  if (!blocker)
    return {};
  const engine::Vec3 centre = blocker->transform().position();
  const engine::Vec3 scale = blocker->transform().lossyScale();
  // Goes from a centre and a scale to a corner and a size: a blocker at (270, 480) with scale 2
  // gives a 200 by 200 opening whose corner is (170, 380).
  const float w = kOpeningSize * scale.x;
  const float h = kOpeningSize * scale.y;
  return {centre.x - w / 2, centre.y - h / 2, w, h};
}

void NewUserGuideView::LayoutBlocker() {
  const engine::Rect r = OpeningRect();
  const float right = r.x + r.w;
  const float bottom = r.y + r.h;
  // The top and bottom panes span the full width and the side panes fill just the band between
  // them, so with the opening inside the screen no two panes overlap and dim a place twice.
  Cover(paneTop.Get(), 0, 0, engine::kScreenWidth, r.y);
  Cover(paneBottom.Get(), 0, bottom, engine::kScreenWidth, engine::kScreenHeight);
  Cover(paneLeft.Get(), 0, r.y, r.x, bottom);
  Cover(paneRight.Get(), right, r.y, engine::kScreenWidth, bottom);
}

void NewUserGuideView::Update() {
  if (NowGuideID == 0 || !mask)
    return;
  engine::Transform& t = mask->transform();
  const engine::Vec3 scale = t.localScale();
  // x alone decides and y shrinks along with it. Equality still takes a step, so the ring may end
  // up to one step under its target: from 3.5 towards 1 it needs about 25 frames and settles
  // between 0.9 and 1.
  if (scale.x >= targetMaskScale.x)
    t.SetLocalScale({scale.x - kMaskShrinkStep, scale.y - kMaskShrinkStep, 0});
}

void NewUserGuideView::CloseGuide(int id) {
  DebugTool::Log("CloseGuide:" + std::to_string(id));
  // Only the step on screen can be closed, so a late or repeated call neither sends its events
  // again nor marks another step as played.
  if (NowGuideID == 0 || id != NowGuideID)
    return;
  // The last entry of the list counts as the end of the guide, so the order of the steps in the
  // template matters.
  if (!listGuide.empty() && listGuide.back().id == id)
    AnalyticsEvent::SendEventByID("Guide_Finish");
  if (id == 3)
    AnalyticsEvent::SendEventByID("First_Merge");
  if (UserGuide* guide = GetUserGuide(id))
    guide->SetIsPlay(true);
  NowGuideID = 0;
  btnCallback = nullptr;
  if (btnNext)
    btnNext->gameObject()->SetActive(false);
  SetShown(false);
  // Posted last, with the id freed and the overlay hidden, so that a listener which starts the
  // next step does not have its work undone by this method.
  EventDispatcher::Instance().InvokeTrigger(EventNameList::OnGuideData, id);
}

UserGuide* NewUserGuideView::GetUserGuide(int id) {
  // The first entry with the id wins. The pointer leads into listGuide, so it must not be kept
  // across LoadFields.
  for (UserGuide& guide : listGuide) {
    if (guide.id == id)
      return &guide;
  }
  return nullptr;
}

bool NewUserGuideView::IsPlayed(int id) {
  const UserGuide* guide = GetUserGuide(id);
  return guide != nullptr && guide->IsPlay();
}

void NewUserGuideView::ActivButton(std::function<void()> callback) {
  btnCallback = std::move(callback);
  if (btnNext)
    btnNext->gameObject()->SetActive(true);
}

void NewUserGuideView::OnBtnClick() {
  // Moved out and cleared before the call, so the callback runs once and may itself close the step
  // or set a new callback through ActivButton.
  std::function<void()> callback = std::move(btnCallback);
  btnCallback = nullptr;
  if (callback)
    callback();
}

bool NewUserGuideView::IsShowing() const {
  return group && group->activeSelf();
}

void NewUserGuideView::SetShown(bool shown) {
  if (group)
    group->SetActive(shown);
}

void NewUserGuideView::LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) {
  const auto it = fields.find("listGuide");
  if (it == fields.end())
    return;
  if (!it->is_array()) {
    context.Error("listGuide: expected an array of guide steps");
    return;
  }
  // Cleared only after the checks above, so a missing key or a value of the wrong type leaves the
  // earlier steps in place. A single bad entry below is left out and the rest still load.
  listGuide.clear();
  for (const nlohmann::json& entry : *it) {
    if (!entry.is_object()) {
      context.Error("listGuide: a step must be an object");
      continue;
    }
    UserGuide guide;
    guide.Load(entry, context);
    listGuide.push_back(std::move(guide));
  }
}

}  // namespace mergefort
