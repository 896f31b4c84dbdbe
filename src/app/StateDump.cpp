/*
 * Builds the state document by running named section functions against a session. DumpState fills
 * a new registry for each call, and Build then runs the sections that the options let through.
 */
#include "app/StateDump.h"

#include <algorithm>
#include <cassert>

namespace mergefort {

void DumpSections::Add(std::string name, Section section, Detail detail) {
  [[maybe_unused]] bool added =
      sections_.emplace(std::move(name), Entry{std::move(section), detail}).second;
  assert(added && "two dump sections with one name");
}

nlohmann::json DumpSections::Build(GameSession& session, const DumpOptions& options) const {
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [name, entry] : sections_) {
    if (entry.detail == Detail::UiOnly && !options.ui)
      continue;
    // This filter only narrows: a UiOnly section named here is still left out unless ui is set.
    if (!options.only.empty() &&
        std::find(options.only.begin(), options.only.end(), name) == options.only.end())
      continue;
    document[name] = entry.section(session);
  }
  return document;
}

nlohmann::json DumpState(GameSession& session, const DumpOptions& options) {
  DumpSections sections;
  RegisterDumpSections(sections);
  return sections.Build(session, options);
}

}  // namespace mergefort
