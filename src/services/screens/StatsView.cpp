/*
 * Runs a panel whose visibility follows two buttons and whose labels follow two events. Awake
 * looks up the panel, labels and buttons once, using the paths from LoadFields, so the fields must
 * be read before it. Show takes both amounts from PlayerInfo and then subscribes, and from there
 * the event handlers rewrite the labels. The flag listening_ pairs each subscription with one
 * removal, whether Hide or OnDestroy comes first.
 */
#include "services/screens/StatsView.h"

#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/TemplateFields.h"
#include "player/PlayerInfo.h"
#include "ui/ViewBase.h"
#include "ui/ViewTools.h"

namespace mergefort {

// Searches from the object of the ViewBase found up the parents, or from this object when there is
// none. An empty path gives null without a log entry, while a path that leads to no button is
// logged.
engine::Button* StatsView::FindButton(const std::string& path) const {
  if (path.empty())
    return nullptr;
  const ViewBase* view = gameObject()->GetComponentInParent<ViewBase>();
  const engine::GameObject& from = view != nullptr ? *view->gameObject() : *gameObject();
  auto* button = from.FindComponent<engine::Button>(path);
  if (button == nullptr)
    engine::Engine::Get().log().Error("StatsView: no button at " + path);
  return button;
}

void StatsView::Awake() {
  panel = gameObject()->Find(kPanelName);
  lblGoldSecond = gameObject()->FindComponent<engine::Label>("Panel/lblGoldSecond");
  lblTotalEarnings = gameObject()->FindComponent<engine::Label>("Panel/lblTotalEarnings");
  if (!panel || !lblGoldSecond || !lblTotalEarnings)
    engine::Engine::Get().log().Error(
        "StatsView: the object lacks Panel, Panel/lblGoldSecond or Panel/lblTotalEarnings");
  // Both click handlers test this Ref on each call, because the buttons can lie outside this
  // object and outlive it.
  const engine::Ref<StatsView> self(this);
  btnShow = FindButton(showButton);
  if (btnShow)
    btnShow->onClick.push_back([self] {
      if (self)
        self->Show();
    });
  btnHide = FindButton(hideButton);
  if (btnHide)
    btnHide->onClick.push_back([self] {
      if (self)
        self->Hide();
    });
}

void StatsView::OnDestroy() {
  // A panel destroyed while shown still has handlers bound to this object.
  StopListening();
}

void StatsView::Show() {
  if (engine::GameObject* shown = panel.Get())
    shown->SetActive(true);
  const PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  if (engine::Label* label = lblGoldSecond.Get())
    label->text = ViewTools::GoldToString(player.ScendGold(), kGoldFormat);
  if (engine::Label* label = lblTotalEarnings.Get())
    label->text = ViewTools::GoldToString(player.TotalEarnings(), kGoldFormat);
  // A second Show refreshes the labels above but must not add the listeners twice.
  if (listening_)
    return;
  listening_ = true;
  EventDispatcher& events = EventDispatcher::Instance();
  events.AddListenerTrigger(EventNameList::OnScendGoldChange,
                            EventHandler::Bind(this, &StatsView::OnGoldSecondChange));
  events.AddListenerTrigger(EventNameList::OnTotalEarningsChange,
                            EventHandler::Bind(this, &StatsView::OnTotalEarningsChange));
}

void StatsView::Hide() {
  if (engine::GameObject* shown = panel.Get())
    shown->SetActive(false);
  StopListening();
}

void StatsView::StopListening() {
  if (!listening_)
    return;
  listening_ = false;
  EventDispatcher& events = EventDispatcher::Instance();
  // Removal names the same event, object and method as the subscription in Show; change them
  // together.
  events.RemoveListenerTrigger(EventNameList::OnScendGoldChange,
                               EventHandler::Bind(this, &StatsView::OnGoldSecondChange));
  events.RemoveListenerTrigger(EventNameList::OnTotalEarningsChange,
                               EventHandler::Bind(this, &StatsView::OnTotalEarningsChange));
}

// The event must carry a std::string, shown as it comes, so its sender decides the format here,
// not kGoldFormat.
void StatsView::OnGoldSecondChange(const EventData& data) {
  if (engine::Label* label = lblGoldSecond.Get())
    label->text = data.As<std::string>();
}

void StatsView::OnTotalEarningsChange(const EventData& data) {
  if (engine::Label* label = lblTotalEarnings.Get())
    label->text = ViewTools::GoldToString(data.As<double>(), kGoldFormat);
}

void StatsView::LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) {
  engine::ReadString(fields, "showButton", &showButton, context);
  engine::ReadString(fields, "hideButton", &hideButton, context);
}

}  // namespace mergefort
