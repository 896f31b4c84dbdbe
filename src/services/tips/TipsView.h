// The one-line banner every refusal and short notice of the game goes through: it plays the error
// sound, shows above every dialog (below the quit dialog) and closes itself one second after the
// last tip, so a second tip within the second replaces the text and restarts the second.
//
// Its template "Prefab/UI/UIView/TipsView" holds the label "Content/lblTips".
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "ui/ViewBase.h"

namespace engine {
class Label;
}

namespace mergefort {

class TipsView : public ViewBase {
 public:
  static constexpr float kShowSeconds = 1;
  static constexpr size_t kMaxShown = 4096;  // bounds a long run's memory

  struct ShownTip {
    std::string text;
    double time = 0;  // game seconds when it was shown
  };

  // Plays "error_Tips", opens the banner and shows `text` on it.
  static void ShowTips(std::string_view text);
  void Show(std::string_view text);

  const std::deque<ShownTip>& shown() const {
    return shown_;
  }  // the latest kMaxShown, oldest first

  std::string_view GetViewName() const override;
  void InitView() override;

 private:
  engine::Ref<engine::Label> lblTips;
  std::deque<ShownTip> shown_;
};

}  // namespace mergefort
