// Reading UI component fields from a template entry. Each reader leaves the target untouched when
// the key is absent, and reports a value of the wrong type or range through the template context
// (naming the component and the key) and then keeps the old value: a bad field never half-applies.
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Easing.h"
#include "engine/Math.h"
#include "engine/Resources.h"

namespace engine::uifields {

// Where a field comes from, for error messages: "<component>.<key>".
struct Source {
  const nlohmann::json& fields;
  TemplateContext& context;
  std::string_view component;

  const nlohmann::json* Find(std::string_view key) const;            // none when absent
  void Error(std::string_view key, std::string_view problem) const;  // "<component>.<key>: ..."
};

void ReadFloat(const Source& s, std::string_view key, float& out);
// Like ReadFloat, refusing values below `minimum` or above `maximum`.
void ReadFloatIn(const Source& s, std::string_view key, float minimum, float maximum, float& out);
void ReadInt(const Source& s, std::string_view key, int& out);
void ReadBool(const Source& s, std::string_view key, bool& out);
void ReadString(const Source& s, std::string_view key, std::string& out);
void ReadColor(const Source& s, std::string_view key, Color& out);  // "#rrggbb" or "#rrggbbaa"
void ReadVec3(const Source& s, std::string_view key, Vec3& out);    // [x, y, z]
void ReadEase(const Source& s, std::string_view key, Ease& out);    // "linear", "inSine", ...
// A keyframed curve: [[time, value], ...] or [[time, value, inTangent, outTangent], ...].
void ReadCurve(const Source& s, std::string_view key, AnimationCurve& out);

// A name from a fixed list, e.g. "align": "left" | "center" | "right".
template <class E>
void ReadEnum(const Source& s, std::string_view key,
              std::initializer_list<std::pair<std::string_view, E>> names, E& out);

// ---- implementation of the template ------------------------------------------------------------

template <class E>
void ReadEnum(const Source& s, std::string_view key,
              std::initializer_list<std::pair<std::string_view, E>> names, E& out) {
  const nlohmann::json* v = s.Find(key);
  if (v == nullptr)
    return;
  // The list of choices is written out only for an error: a good value costs no text.
  const auto choices = [&names] {
    std::string list;
    for (const auto& [name, value] : names)
      list.append(list.empty() ? "" : ", ").append(name);
    return list;
  };
  if (!v->is_string()) {
    s.Error(key, "expected one of " + choices());
    return;
  }
  const std::string& text = v->get_ref<const std::string&>();
  for (const auto& [name, value] : names) {
    if (name == text) {
      out = value;
      return;
    }
  }
  s.Error(key, "unknown value \"" + text + "\" (expected one of " + choices() + ")");
}

}  // namespace engine::uifields
