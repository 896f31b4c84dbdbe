/*
 * Each on/off option follows one path: a click reads the stored value, a SetOption method stores
 * its opposite, and an Apply method puts it into effect and redraws the row. InitView calls the
 * Apply methods directly, which brings the stored values into effect without writing them. It also
 * finds the rows and buttons, so it must run before OnRegisterEvent binds them. The music pick
 * stands apart: it moves musicIndex through musicList, and nothing here stores the choice.
 */
#include "services/screens/OptionsView.h"

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsEvent.h"
#include "config/GameConfig.h"
#include "core/DebugTool.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Resources.h"
#include "platform/WebPages.h"
#include "player/PlayerPrefsTool.h"
#include "services/sound/PlaySoundManager.h"
#include "services/tips/TipsView.h"
#include "ui/ViewName.h"

namespace mergefort {

namespace {

constexpr std::string_view kLanguageTip = "Unlock coming soon.";

// A player who never opened the options has everything on.
bool StoredOption(std::string_view key) {
  return PlayerPrefsTool::GetDataForBool(key, true);
}

engine::Color TitleColor(bool isOpen) {
  engine::Color color;
  const std::string hex =
      "#" + std::string(isOpen ? OptionsView::kTitleOn : OptionsView::kTitleOff);
  // The colour constants get their leading # just above, before they are parsed.
  engine::Color::FromHex(hex.c_str(), &color);
  return color;
}

}  // namespace

std::string_view OptionsView::GetViewName() const {
  return ViewName::OptionView;
}

OptionsView::Row OptionsView::FindRow(std::string_view name) const {
  Row row;
  engine::GameObject* object = gameObject()->Find("Content/" + std::string(name));
  if (object == nullptr) {
    engine::Engine::Get().log().Error("OptionsView: the template has no row Content/" +
                                      std::string(name));
    // The empty row is passed on as it is: Bind, ShowRow and OnCancelEvent test its references and
    // skip what is not there.
    return row;
  }
  row.button = object->GetComponent<engine::Button>();
  row.picOn = object->Find("picOn");
  row.picOff = object->Find("picOff");
  row.lblTitle = object->FindComponent<engine::Label>("lblTitle");
  return row;
}

void OptionsView::InitView() {
  ViewBase::InitView();
  rowSound = FindRow("btnSound");
  rowMusic = FindRow("btnMusic");
  rowVibration = FindRow("btnVibration");
  rowLanguage = FindRow("btnLanguage");
  rowPrivacy = FindRow("btnPrivacy");
  rowService = FindRow("btnService");
  btnMusicPick = gameObject()->FindComponent<engine::Button>("Content/btnMusicPick");
  lblMusicName = gameObject()->FindComponent<engine::Label>("Content/btnMusicPick/lblName");
  // Read and applied again at every creation, as the sound manager did at start-up; nothing is
  // stored until the player changes an option.
  ApplySound(StoredOption(PlayerPrefsTool::Option_Sound_));
  ApplyMusic(StoredOption(PlayerPrefsTool::Option_Music_));
  ApplyVibration(StoredOption(PlayerPrefsTool::Option_Vibration_));
  ShowMusicPick();
}

void OptionsView::Bind(const Row& row, void (OptionsView::*onClick)()) {
  if (engine::Button* button = row.button.Get()) {
    // The handler holds a Ref and not a bare this, so a press that comes after the view is gone
    // does nothing.
    button->onClick.push_back([self = engine::Ref<OptionsView>(this), onClick] {
      if (self)
        (self.Get()->*onClick)();
    });
  }
}

void OptionsView::OnRegisterEvent() {
  Bind(rowSound, &OptionsView::OnSoundClick);
  Bind(rowMusic, &OptionsView::OnMusicClick);
  Bind(rowVibration, &OptionsView::OnVibrationClick);
  Bind(rowLanguage, &OptionsView::OnLanguageClick);
  Bind(rowPrivacy, &OptionsView::OnPrivacyClick);
  Bind(rowService, &OptionsView::OnServiceClick);
  // This button has no pictures or title, so a temporary Row carries it to Bind, which reads the
  // row only during the call.
  Bind(Row{btnMusicPick, {}, {}, {}}, &OptionsView::PickNextMusic);
  // Kept so that OnCancelEvent can clear this button along with the others.
  btnClose = BindCloseButton();
}

// Empties the whole click list of each button, including handlers put there by other code. If the
// old handlers stayed, registering again would add a second one, and one press would switch an
// option twice, back to where it was.
void OptionsView::OnCancelEvent() {
  for (const Row* row :
       {&rowSound, &rowMusic, &rowVibration, &rowLanguage, &rowPrivacy, &rowService}) {
    if (engine::Button* button = row->button.Get())
      button->onClick.clear();
  }
  for (engine::Button* button : {btnMusicPick.Get(), btnClose.Get()}) {
    if (button != nullptr)
      button->onClick.clear();
  }
}

void OptionsView::OnOpen() {
  ViewBase::OnOpen();
  AnalyticsEvent::SendEventByID("Show_Option");
}

void OptionsView::ShowRow(const Row& row, bool isOpen) {
  // Exactly one of the two pictures is active at a time when the row has both.
  if (engine::GameObject* on = row.picOn.Get())
    on->SetActive(isOpen);
  if (engine::GameObject* off = row.picOff.Get())
    off->SetActive(!isOpen);
  if (engine::Label* title = row.lblTitle.Get())
    title->color = TitleColor(isOpen);
}

void OptionsView::ApplySound(bool isOpen) {
  ShowRow(rowSound, isOpen);
  // Without a sound manager the row is still redrawn, and on a click the choice has been stored by
  // then.
  if (PlaySoundManager* sound = PlaySoundManager::Instance)
    sound->isSound = isOpen;
}

void OptionsView::ApplyMusic(bool isOpen) {
  ShowRow(rowMusic, isOpen);
  if (PlaySoundManager* sound = PlaySoundManager::Instance)
    sound->SetMusic(isOpen);
}

void OptionsView::ApplyVibration(bool isOpen) {
  ShowRow(rowVibration, isOpen);
  GameConfig::IsVibration = isOpen;
}

void OptionsView::SetOptionSound(bool isOpen) {
  // Stored as well as applied, because the next click works out the new state from the stored
  // value.
  PlayerPrefsTool::SaveData(PlayerPrefsTool::Option_Sound_, isOpen);
  ApplySound(isOpen);
}

void OptionsView::SetOptionMusic(bool isOpen) {
  PlayerPrefsTool::SaveData(PlayerPrefsTool::Option_Music_, isOpen);
  ApplyMusic(isOpen);
}

void OptionsView::SetOptionVibration(bool isOpen) {
  PlayerPrefsTool::SaveData(PlayerPrefsTool::Option_Vibration_, isOpen);
  ApplyVibration(isOpen);
}

// Unlike the overload that takes a bool, this one leaves the on/off option alone and just asks for
// the picked track to be played.
void OptionsView::SetOptionMusic() {
  // at throws when the index is past the end, so musicIndex has to stay below the size of
  // musicList.
  const std::string& name = musicList.at(musicIndex);
  DebugTool::Log("name:" + name);
  if (PlaySoundManager* sound = PlaySoundManager::Instance)
    sound->PlayMusic(name);
}

void OptionsView::PickNextMusic() {
  // Wraps round at the end: with three tracks, index 2 goes back to 0. The list must not be empty
  // here, as the remainder by zero is undefined.
  musicIndex = (musicIndex + 1) % musicList.size();
  ShowMusicPick();
  SetOptionMusic();
}

void OptionsView::ShowMusicPick() {
  if (engine::Label* label = lblMusicName.Get())
    label->text = musicList.at(musicIndex);
}

void OptionsView::OnSoundClick() {
  // The stored value is what gets switched, not what the row shows. With nothing stored it reads
  // as on, so the first press stores off.
  SetOptionSound(!StoredOption(PlayerPrefsTool::Option_Sound_));
}

void OptionsView::OnMusicClick() {
  SetOptionMusic(!StoredOption(PlayerPrefsTool::Option_Music_));
}

void OptionsView::OnVibrationClick() {
  SetOptionVibration(!StoredOption(PlayerPrefsTool::Option_Vibration_));
}

void OptionsView::OnLanguageClick() {
  // The language row has no state to switch; a press only shows the tip.
  TipsView::ShowTips(kLanguageTip);
}

void OptionsView::OnPrivacyClick() {
  WebPages::Open(WebPages::Privacy);
}

void OptionsView::OnServiceClick() {
  WebPages::Open(WebPages::Service);
}

void OptionsView::LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) {
  ViewBase::LoadFields(fields, context);
  auto it = fields.find("musicList");
  if (it == fields.end())
    return;
  // Names are gathered aside so that musicList stays as it was if the check below fails.
  std::vector<std::string> names;
  if (it->is_array()) {
    for (const nlohmann::json& name : *it) {
      if (name.is_string() && !name.get_ref<const std::string&>().empty())
        names.push_back(name.get<std::string>());
    }
  }
  // One bad entry refuses the whole list: three entries with one of them empty give 2 names
  // against a size of 3. The test for no names catches an empty array, where both counts are 0.
  if (names.empty() || names.size() != it->size()) {
    context.Error("OptionsView.musicList must be an array of music names, at least one");
    return;
  }
  musicList = std::move(names);
}

}  // namespace mergefort
