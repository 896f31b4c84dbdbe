// The state of a running game as one JSON document, for `dump`, `expect` and tests. The document
// is made of named sections; each subsystem contributes its own in src/app/dump/ and lists it in
// RegisterDumpSections (src/app/dump/DumpSections.cpp).
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace mergefort {

class GameSession;

struct DumpOptions {
  bool ui = false;  // also the sections marked as UI detail (every label's text)
  // Only these sections, for callers that look often and need little (the simulator); empty: all.
  std::vector<std::string> only;
};

class DumpSections {
 public:
  using Section = std::function<nlohmann::json(GameSession&)>;
  enum class Detail { Always, UiOnly };

  void Add(std::string name, Section section, Detail detail = Detail::Always);
  nlohmann::json Build(GameSession& session, const DumpOptions& options) const;

 private:
  struct Entry {
    Section section;
    Detail detail;
  };
  std::map<std::string, Entry> sections_;  // by name: the document's keys come out sorted
};

// Adds every section of the dump; defined in src/app/dump/DumpSections.cpp.
void RegisterDumpSections(DumpSections& sections);

nlohmann::json DumpState(GameSession& session, const DumpOptions& options = {});

}  // namespace mergefort
