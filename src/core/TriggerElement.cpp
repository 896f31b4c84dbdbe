/*
 * Filters the colliders that enter a trigger and posts the configured event for those that pass,
 * with filter and event read from JSON fields. Loading is tolerant: an absent field keeps the
 * member's present value, and a bad one is reported to the context, changes nothing and does not
 * stop the fields after it.
 */
#include "core/TriggerElement.h"

#include <array>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "core/EventDispatcher.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Resources.h"

namespace mergefort {

namespace {

// A name's index is its mode's number, so the order must follow RSTriggerMode.
constexpr std::array<std::string_view, 4> kModeNames{"None", "OnlyTag", "OnlyName", "TagAndName"};

std::optional<RSTriggerMode> ModeFromJson(const nlohmann::json& value) {
  if (value.is_number_integer()) {
    const auto n = value.get<int64_t>();
    // Checked before the cast: 2 gives OnlyName, while 4 and -1 give none.
    if (n >= 0 && n < static_cast<int64_t>(kModeNames.size()))
      return static_cast<RSTriggerMode>(n);
  } else if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    for (size_t i = 0; i < kModeNames.size(); ++i) {
      if (kModeNames[i] == text)
        return static_cast<RSTriggerMode>(i);
    }
  }
  return std::nullopt;
}

std::optional<EventNameList> EventFromJson(const nlohmann::json& value) {
  if (value.is_string())
    return EventNameListFromName(value.get_ref<const std::string&>());
  if (value.is_number_integer()) {
    const auto n = value.get<int64_t>();
    // The range is checked at 64 bits because narrowing first could turn a wrong number into a
    // real event: 4294967303 would commonly become 7, OnGoldChange.
    if (n >= 0 && n <= std::numeric_limits<int>::max())
      return EventNameListFromNumber(static_cast<int>(n));
  }
  return std::nullopt;
}

}  // namespace

bool TriggerElement::Accepts(const engine::Collider& other) const {
  const engine::GameObject* body = other.gameObject();
  // A collider without an object matches neither limit, so only mode None accepts it.
  const bool tagMatches = body != nullptr && body->tag() == TagLimit;
  const bool nameMatches = body != nullptr && body->name() == NameLimit;
  switch (triggerMode) {
    case RSTriggerMode::None:
      return true;
    case RSTriggerMode::OnlyTag:
      return tagMatches;
    case RSTriggerMode::OnlyName:
      return nameMatches;
    case RSTriggerMode::TagAndName:
      return tagMatches && nameMatches;
  }
  // Reached only by a value outside the enum, which accepts nothing.
  return false;
}

void TriggerElement::OnTriggerEnter(engine::Collider& other) {
  if (Accepts(other))
    EventDispatcher::Instance().InvokeTrigger(eventID, EventData(&other));
}

void TriggerElement::LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) {
  if (auto it = fields.find("triggerMode"); it != fields.end()) {
    if (auto mode = ModeFromJson(*it))
      triggerMode = *mode;
    else
      context.Error("triggerMode must be None, OnlyTag, OnlyName or TagAndName (or 0 to 3), not " +
                    it->dump());
  }
  if (auto it = fields.find("eventID"); it != fields.end()) {
    if (auto id = EventFromJson(*it))
      eventID = *id;
    else
      context.Error("eventID names no event: " + it->dump());
  }
  // Pairing each key with a pointer to its member lets one loop body fill both.
  for (auto [key, target] :
       {std::pair{"TagLimit", &TagLimit}, std::pair{"NameLimit", &NameLimit}}) {
    auto it = fields.find(key);
    if (it == fields.end())
      continue;
    if (it->is_string())
      *target = it->get<std::string>();
    else
      context.Error(std::string(key) + " must be a text, not " + it->dump());
  }
}

}  // namespace mergefort
