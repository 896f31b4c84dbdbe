/*
 * Finds widgets in a view's object tree by name and taps them through screen clicks. The searches
 * share one depth-first walk, VisitActive, which passes over the root itself and everything below
 * an inactive object. Finding a single widget ends the walk at the first match, while collecting
 * buttons lets it run to the end. A result is a plain pointer into the live tree, not a copy.
 */
#include "app/sim/behaviours/ViewWidgets.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <memory>

#include "app/GameSession.h"
#include "app/PointerActions.h"
#include "app/PointerLookup.h"
#include "config/GameConfig.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/NumberText.h"
#include "engine/Resources.h"

namespace mergefort::sim {

namespace {

// The words are lower case; the name may be in any case.
bool HoldsWord(std::string_view name, Words words) {
  auto sameLetter = [](char n, char w) {
    // std::tolower is undefined for negative values, which a plain char can hold, hence the casts.
    // Only the name's letter is lowered, so a word with a capital in it would never match.
    return std::tolower(static_cast<unsigned char>(n)) == static_cast<unsigned char>(w);
  };
  return std::any_of(words.begin(), words.end(), [&](std::string_view word) {
    return std::search(name.begin(), name.end(), word.begin(), word.end(), sameLetter) !=
           name.end();
  });
}

// Calls `visit` on every active object below `root`, depth first, until it returns true.
template <class Visit>
bool VisitActive(engine::GameObject& root, const Visit& visit) {
  for (const std::shared_ptr<engine::GameObject>& child : root.children()) {
    if (!child->activeInHierarchy())
      continue;
    // The object is visited before its children, so an outer match wins over one nested inside it.
    if (visit(*child) || VisitActive(*child, visit))
      return true;
  }
  return false;
}

engine::Button* EnabledButton(engine::GameObject& object) {
  auto* button = object.GetComponent<engine::Button>();
  return button != nullptr && button->isEnabled ? button : nullptr;
}

}  // namespace

bool GameHasView(GameSession& session, std::string_view view) {
  engine::Resources& resources = session.engine().resources();
  const std::filesystem::path tmpl = std::filesystem::path(resources.dataDir()) /
                                     GameConfig::ResourcesPath_UIView /
                                     (std::string(view) + ".json");
  // With the error code, a path that cannot be examined counts as no template instead of throwing.
  std::error_code ec;
  return resources.components().Find(view) != nullptr && std::filesystem::is_regular_file(tmpl, ec);
}

engine::GameObject* ViewIfOpen(GameSession& session, std::string_view view) {
  engine::GameObject* root = session.scene();
  engine::GameObject* object = root != nullptr ? FindByPath(*root, view) : nullptr;
  return object != nullptr && object->activeInHierarchy() ? object : nullptr;
}

engine::Button* ButtonByName(engine::GameObject& root, std::string_view name) {
  engine::Button* found = nullptr;
  VisitActive(root, [&](engine::GameObject& o) {
    // A disabled button of the right name leaves `found` null, so the walk goes on to a later one
    // that is enabled. The walk stops as soon as `found` is set, so no later visit overwrites it.
    found = o.name() == name ? EnabledButton(o) : nullptr;
    return found != nullptr;
  });
  return found;
}

std::vector<engine::Button*> ButtonsByWord(engine::GameObject& root, Words words) {
  std::vector<engine::Button*> found;
  VisitActive(root, [&](engine::GameObject& o) {
    if (engine::Button* button = EnabledButton(o); button != nullptr && HoldsWord(o.name(), words))
      found.push_back(button);
    // Returning false even after a match keeps the walk going, so buttons nested below a matching
    // object are collected too.
    return false;
  });
  return found;
}

engine::Button* ButtonByWord(engine::GameObject& root, Words words) {
  engine::Button* found = nullptr;
  VisitActive(root, [&](engine::GameObject& o) {
    found = HoldsWord(o.name(), words) ? EnabledButton(o) : nullptr;
    return found != nullptr;
  });
  return found;
}

engine::Label* LabelByWord(engine::GameObject& root, Words words) {
  engine::Label* found = nullptr;
  VisitActive(root, [&](engine::GameObject& o) {
    // A matching name on an object without a label does not end the search; the label may sit on a
    // child or a later object.
    found = HoldsWord(o.name(), words) ? o.GetComponent<engine::Label>() : nullptr;
    return found != nullptr;
  });
  return found;
}

void TapButton(GameSession& session, engine::Button& button) {
  Click(session, button.ScreenRect().Center());
}

bool TapIfShown(GameSession& session, std::string_view path) {
  engine::Widget* widget = WidgetIfShown(session, path);
  if (widget == nullptr)
    return false;
  Click(session, widget->ScreenRect().Center());
  return true;
}

std::optional<double> ParseShownAmount(std::string_view text) {
  struct Unit {
    char suffix;
    double factor;
  };
  constexpr std::array<Unit, 6> kUnits{
      {{'K', 1e3}, {'M', 1e6}, {'B', 1e9}, {'T', 1e12}, {'Q', 1e15}, {'E', 1e18}}};
  double factor = 1;
  if (!text.empty()) {
    for (const Unit& unit : kUnits) {
      // Suffixes are matched in upper case only. "1.5K" becomes "1.5" with factor 1000, which
      // gives 1500. Leaving the loop at once matters: at most one suffix is taken, and back() is
      // not called on text that may now be empty.
      if (text.back() == unit.suffix) {
        factor = unit.factor;
        text.remove_suffix(1);
        break;
      }
    }
  }
  const std::optional<double> number = engine::ParseNumber<double>(text);
  // Negative numbers are refused along with text that is no number, so a result is never below
  // zero.
  if (!number || *number < 0)
    return std::nullopt;
  return *number * factor;
}

}  // namespace mergefort::sim
