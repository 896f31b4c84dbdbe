// The options dialog: sound effects, music and vibration switches, each stored at once and applied
// at once; the language row (not available yet); the privacy and terms pages, opened in the
// browser from the settings' addresses; and the pick list of music tracks.
//
// Its template "Prefab/UI/UIView/OptionsView" holds, under "Content", the rows "btnSound",
// "btnMusic", "btnVibration", "btnLanguage", "btnPrivacy", "btnService" (each a button with the
// children "picOn", "picOff" and "lblTitle"), the pick list "btnMusicPick" (a button with the label
// "lblName") and "btnClose".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "ui/ViewBase.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace mergefort {

class OptionsView : public ViewBase {
 public:
  static constexpr std::string_view kTitleOn = "FFFFFFFF";
  static constexpr std::string_view kTitleOff = "C8C8C8FF";

  // The pick list of music tracks (template field "musicList"); the chosen one's index.
  std::vector<std::string> musicList{"BGM"};
  size_t musicIndex = 0;

  std::string_view GetViewName() const override;
  void InitView() override;  // also reads the three stored options and applies them
  void OnRegisterEvent() override;
  void OnCancelEvent() override;
  void OnOpen() override;
  using ViewBase::OnOpen;

  void SetOptionSound(bool isOpen);  // each stores its option, shows it and applies it
  void SetOptionMusic(bool isOpen);
  void SetOptionVibration(bool isOpen);
  void SetOptionMusic();  // plays the track chosen in the pick list
  void PickNextMusic();   // the pick list's button: the next track, played at once

  // Keys: the view keys and "musicList" (an array of music names, at least one).
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;

 private:
  struct Row {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> picOn, picOff;
    engine::Ref<engine::Label> lblTitle;
  };

  Row FindRow(std::string_view name) const;
  static void ShowRow(const Row& row, bool isOpen);
  void ApplySound(bool isOpen);  // each shows its option and applies it, storing nothing
  void ApplyMusic(bool isOpen);
  void ApplyVibration(bool isOpen);
  void Bind(const Row& row, void (OptionsView::*onClick)());
  void ShowMusicPick();
  void OnSoundClick();
  void OnMusicClick();
  void OnVibrationClick();
  void OnLanguageClick();
  void OnPrivacyClick();
  void OnServiceClick();

  Row rowSound, rowMusic, rowVibration, rowLanguage, rowPrivacy, rowService;
  engine::Ref<engine::Button> btnMusicPick;
  engine::Ref<engine::Label> lblMusicName;
  engine::Ref<engine::Button> btnClose;
};

}  // namespace mergefort
