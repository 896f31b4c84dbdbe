/*
 * Turns the sprite document into a map from name to look, and answers lookups from it. Load
 * fetches the document and hands it to Parse, which has an EntryReader read each entry field by
 * field over the defaults of SpriteLook. A bad field is logged and keeps its default, so one
 * mistake does not cost the rest of the entry. LookOf falls back to the neutral look and remembers
 * which names it has reported.
 */
#include "app/client/SpriteLooks.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace mergefort::client {

namespace {

// The upper limit for both borderWidth and radius.
constexpr float kMaxPixels = 4096;

// Holds references only, so it must not outlive the name, entry and log it was made from; Parse
// uses each one within a single expression.
struct EntryReader {
  const std::string& name;
  const nlohmann::json& entry;
  engine::Log& log;

  void Error(std::string_view key, std::string_view problem) const {
    log.Error("sprites.json: " + name + "." + std::string(key) + ": " + std::string(problem));
  }
  const nlohmann::json* Find(std::string_view key) const {
    auto it = entry.find(key);
    return it == entry.end() ? nullptr : &*it;
  }
  std::optional<Color> ReadColor(std::string_view key) const {
    const nlohmann::json* v = Find(key);
    if (v == nullptr)
      return std::nullopt;
    Color c;
    // The type is tested first because get_ref throws when the value is not a string.
    if (!v->is_string() || !Color::FromHex(v->get_ref<const std::string&>().c_str(), &c)) {
      Error(key, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
      return std::nullopt;
    }
    return c;
  }
  void ReadPixels(std::string_view key, float& out) const {
    const nlohmann::json* v = Find(key);
    if (v == nullptr)
      return;
    // The order matters: get<double> throws on a value that is not a number, so is_number has to
    // come first. Both ends of the range are accepted, and a rejected value leaves `out` as it
    // was.
    if (!v->is_number() || v->get<double>() < 0 || v->get<double>() > kMaxPixels) {
      Error(key, "expected a number of pixels from 0 to " + std::to_string(int(kMaxPixels)));
      return;
    }
    out = v->get<float>();
  }
  void ReadText(std::string_view key, std::string& out) const {
    const nlohmann::json* v = Find(key);
    if (v == nullptr)
      return;
    if (!v->is_string()) {
      Error(key, "expected a string");
      return;
    }
    out = v->get<std::string>();
  }
  void ReadShape(Outline2D& out) const {
    static const std::map<std::string, Outline2D, std::less<>> kShapes = {
        {"rect", Outline2D::Rect},      {"roundrect", Outline2D::RoundRect},
        {"circle", Outline2D::Ellipse}, {"diamond", Outline2D::Diamond},
        {"star", Outline2D::Star},      {"triangle", Outline2D::Triangle}};
    const nlohmann::json* v = Find("shape");
    if (v == nullptr)
      return;
    if (v->is_string()) {
      if (auto it = kShapes.find(v->get_ref<const std::string&>()); it != kShapes.end()) {
        out = it->second;
        return;
      }
    }
    // Reached both by a value that is not a string and by a string not in the table; the shape
    // passed in stays.
    Error("shape", "expected one of rect, roundrect, circle, diamond, star, triangle");
  }

  SpriteLook Read() const {
    SpriteLook look;
    ReadShape(look.shape);
    // An absent or faulty colour comes back empty, and value_or then keeps the default the look
    // started with.
    look.color = ReadColor("color").value_or(look.color);
    look.gradient = ReadColor("gradient");
    look.border = ReadColor("border");
    ReadPixels("borderWidth", look.borderWidth);
    // Tests for the key and not for the value, so an explicit width of 0 stays 0. A faulty width
    // also stays 0, as it has already been logged.
    if (look.border && Find("borderWidth") == nullptr)
      look.borderWidth = 2;  // a border without a width is meant to be seen
    ReadPixels("radius", look.radius);
    ReadText("text", look.text);
    look.textColor = ReadColor("textColor").value_or(look.textColor);
    return look;
  }
};

}  // namespace

SpriteLooks SpriteLooks::Parse(const nlohmann::json& document, engine::Log& log) {
  SpriteLooks looks;
  if (!document.is_object()) {
    log.Error("sprites.json: expected an object of sprite names");
    return looks;
  }
  for (const auto& [name, entry] : document.items()) {
    if (!entry.is_object()) {
      log.Error("sprites.json: " + name + ": expected an object");
      // Skipped names are not stored, so LookOf later treats them like names that were not listed.
      continue;
    }
    looks.looks_[name] = EntryReader{name, entry, log}.Read();
  }
  return looks;
}

SpriteLooks SpriteLooks::Load(engine::Resources& resources, engine::Log& log) {
  const std::shared_ptr<const nlohmann::json> document = resources.LoadJson(kResource);
  if (document == nullptr) {
    log.Warning("sprites.json: not found in " + resources.dataDir() +
                "; every sprite is drawn as a plain rounded rectangle");
    return {};
  }
  return Parse(*document, log);
}

const SpriteLook* SpriteLooks::Find(std::string_view name) const {
  auto it = looks_.find(name);
  return it == looks_.end() ? nullptr : &it->second;
}

// The reference points into looks_ or at the shared neutral look, so it must not be used after
// this object is gone.
const SpriteLook& SpriteLooks::LookOf(std::string_view name, engine::Log& log) const {
  if (const SpriteLook* look = Find(name))
    return *look;
  // insert reports true only the first time a name goes in, which keeps a sprite drawn every frame
  // from filling the log.
  if (reportedUnknown_.insert(std::string(name)).second)
    log.Info("sprites.json has no look for \"" + std::string(name) +
             "\"; drawing a plain rounded rectangle");
  return Neutral();
}

const SpriteLook& SpriteLooks::Neutral() {
  // Static, so the reference handed out stays valid whichever SpriteLooks it was asked through.
  static const SpriteLook kNeutral{};
  return kNeutral;
}

}  // namespace mergefort::client
