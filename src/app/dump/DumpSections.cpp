// Every section of the state dump. A subsystem that lands adds its section here, with its code
// in a file of its own beside this one (BoardSection.cpp, StageSection.cpp, ...).
#include "app/StateDump.h"
#include "app/dump/Sections.h"

namespace mergefort {

namespace {

nlohmann::json EmptyList(GameSession&) {
  return nlohmann::json::array();
}

}  // namespace

void RegisterDumpSections(DumpSections& sections) {
  sections.Add("time", DumpTime);
  sections.Add("prefs", DumpPrefs);
  sections.Add("log", DumpLog);
  sections.Add("platform", DumpPlatform);
  // Filled when their systems land: the view manager ({name, active, depth} per view) and the tip
  // banner (every tip shown, in order).
  sections.Add("views", EmptyList);
  sections.Add("tips", EmptyList);
  sections.Add("sounds", DumpSounds);
  sections.Add("analytics", DumpAnalytics);
  sections.Add("stage", DumpStage);
  sections.Add("ui", DumpUi, DumpSections::Detail::UiOnly);
}

}  // namespace mergefort
