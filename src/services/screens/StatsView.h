// The earnings panel of the main screen (not a view of the view manager): gold per second and the
// total earnings, kept current while it shows. Its template fields name the button that shows it
// and the one that hides it, found from the view it belongs to.
//
//   {"type": "StatsView", "showButton": "GroupPlayerInfo/btnStats", "hideButton":
//   "GroupStats/btnClose"}
//
// Its object stays active, so that the buttons are bound from the start; what shows and hides is
// its child "Panel", which holds the labels "lblGoldSecond" and "lblTotalEarnings".
#pragma once

#include <string>

#include "core/EventData.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace mergefort {

class StatsView : public engine::Component {
 public:
  static constexpr const char* kGoldFormat = "F1";
  static constexpr const char* kPanelName = "Panel";

  std::string showButton;  // path from the view the panel belongs to
  std::string hideButton;

  void Show();  // shows the panel, fills both labels from the profile and follows their events
  void Hide();  // hides it and stops following

  void OnGoldSecondChange(const EventData& data);     // the rate, already formatted
  void OnTotalEarningsChange(const EventData& data);  // the total as a double

  void Awake() override;  // binds the two buttons
  void OnDestroy() override;
  // Keys "showButton" and "hideButton": paths from the view the panel belongs to.
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;

 private:
  engine::Button* FindButton(const std::string& path) const;
  void StopListening();

  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Label> lblGoldSecond, lblTotalEarnings;
  engine::Ref<engine::Button> btnShow, btnHide;
  bool listening_ = false;
};

}  // namespace mergefort
