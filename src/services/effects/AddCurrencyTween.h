// The currency fly-in: a burst of coin (or diamond, or crystal) icons that spin, fade and fly to a
// counter, after which the buttons held during the flight are given back and `onFinished` runs.
//
// The icons are the children of its object that carry a TweenPosition; each may carry a
// TweenRotation and a TweenAlpha too. Its object carries the Panel the burst is drawn on. The
// object may start hidden: the icons are gathered at the first Show. A flight always ends: with no
// icon, or hidden before they arrive, it ends at once (rewards are never paid by the animation,
// but buttons held for it must come back).
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Panel;
class TweenPosition;
}  // namespace engine

namespace mergefort {

class AddCurrencyTween : public engine::Component {
 public:
  enum class Currency { Gold = 0, Diamond = 1, Crystal = 2 };
  static constexpr float kSoundDelay = 1;  // from the burst to the sound of the coins arriving
  static constexpr const char* kSoundName = "get_OfflineGold";

  engine::Ref<engine::GameObject> point;          // where the icons fly to
  std::vector<std::function<void()>> onFinished;  // run when every icon has arrived

  // Holds `buttons` (their clicks do nothing) until every icon has arrived, draws the burst at
  // panel depth `depth` and flies it to `point`. A currency outside the three shows no icon.
  void Show(Currency type, int depth, const std::vector<engine::Button*>& buttons = {});
  // An icon's flight has ended: it hides; once all have, the buttons come back, the burst
  // hides and onFinished runs.
  void TweenEnd(engine::GameObject& icon);
  // Hidden before every icon arrived: the flight ends as if they had (buttons back, onFinished).
  void OnDisable() override;

  [[nodiscard]] bool flying() const { return flying_; }
  [[nodiscard]] int arrivedCount() const { return arrived_; }
  [[nodiscard]] int iconCount() const { return static_cast<int>(icons.size()); }

 private:
  void GatherIcons();
  void Finish();
  [[nodiscard]] engine::Panel* panel() const;

  std::vector<engine::Ref<engine::TweenPosition>> icons;
  std::vector<engine::Ref<engine::Button>> heldButtons_;
  int arrived_ = 0;
  bool shownBefore_ = false;
  bool flying_ = false;
};

}  // namespace mergefort
