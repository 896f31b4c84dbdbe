/*
 * Puts a short text on a banner and takes it away again by a delayed call. ShowTips is the static
 * way in: it plays the sound, has ViewManager open the view and passes the text to Show, which
 * sets the label, records the tip and restarts the closing timer.
 */
#include "services/tips/TipsView.h"

#include "core/Singleton.h"
#include "engine/DelayedCalls.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "services/sound/PlaySoundManager.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {

namespace {

constexpr const char* kCloseCall = "TipsView.Close";
constexpr const char* kLabelPath = "Content/lblTips";

}  // namespace

std::string_view TipsView::GetViewName() const {
  return ViewName::TipsView;
}

void TipsView::InitView() {
  ViewBase::InitView();
  // A banner closes no dialog when it opens, whatever its template says.
  SetIsMutex(false);
  if (engine::GameObject* label = gameObject()->Find(kLabelPath))
    lblTips = label->GetComponent<engine::Label>();
  if (!lblTips)
    engine::Engine::Get().log().Error("TipsView: the template has no Label at " +
                                      std::string(kLabelPath) + "; tips show no text");
}

void TipsView::ShowTips(std::string_view text) {
  PlaySoundManager::Play("error_Tips");
  if (auto* view = Singleton<ViewManager>::GetSingleton().OpenView<TipsView>(ViewName::TipsView))
    view->Show(text);
}

void TipsView::Show(std::string_view text) {
  if (engine::Label* label = lblTips.Get())
    label->text = std::string(text);
  engine::Engine& e = engine::Engine::Get();
  shown_.push_back({std::string(text), e.time().time});
  // One tip is added per call, so removing one keeps the limit.
  if (shown_.size() > kMaxShown)
    shown_.pop_front();
  // Without this, tips at 0.0 s and 0.6 s would close the banner at 1.0 s instead of 1.6 s.
  e.delayed().Cancel(*this, kCloseCall);
  e.delayed().Invoke(*this, kCloseCall, kShowSeconds,
                     [] { Singleton<ViewManager>::GetSingleton().CloseView(ViewName::TipsView); });
}

}  // namespace mergefort
