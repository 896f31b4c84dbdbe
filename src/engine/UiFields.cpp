/*
 * Turns JSON fields into typed values for UI components. Each public reader looks its key up with
 * Source::Find, checks the JSON type first, and writes the target only once the whole value has
 * passed. Errors go to the template context through Source::Error, so loading carries on with the
 * next field and the component keeps its old value. Nothing is stored between calls: a Source only
 * refers to the JSON, the context and the component name, which must outlive it.
 */
#include "engine/UiFields.h"

#include <cctype>
#include <limits>
#include <vector>

namespace engine::uifields {

const nlohmann::json* Source::Find(std::string_view key) const {
  // An entry that is not an object is treated as having no keys, so the readers keep their targets
  // and report nothing.
  if (!fields.is_object())
    return nullptr;
  auto it = fields.find(key);
  return it == fields.end() ? nullptr : &*it;
}

void Source::Error(std::string_view key, std::string_view problem) const {
  context.Error(std::string(component) + "." + std::string(key) + ": " + std::string(problem));
}

void ReadFloat(const Source& s, std::string_view key, float& out) {
  const nlohmann::json* v = s.Find(key);
  if (v == nullptr)
    return;
  if (!v->is_number()) {
    s.Error(key, "expected a number");
    return;
  }
  out = v->get<float>();
}

void ReadFloatIn(const Source& s, std::string_view key, float minimum, float maximum, float& out) {
  if (s.Find(key) == nullptr)
    return;
  // Starts from the old value because ReadFloat leaves it alone on a wrong type. An old value
  // inside the range then passes the test below and is written back unchanged.
  float value = out;
  ReadFloat(s, key, value);
  // Both bounds are accepted: for the range 0 to 1, 0 and 1 pass, while 1.5 is reported and
  // dropped.
  if (value < minimum || value > maximum) {
    s.Error(key, "out of range [" + std::to_string(minimum) + ", " + std::to_string(maximum) + "]");
    return;
  }
  out = value;
}

void ReadInt(const Source& s, std::string_view key, int& out) {
  const nlohmann::json* v = s.Find(key);
  if (v == nullptr)
    return;
  // Goes by how the number is stored, so 3 passes but 3.0, parsed as a floating-point number, is
  // refused.
  if (!v->is_number_integer()) {
    s.Error(key, "expected a whole number");
    return;
  }
  // Unsigned values are read as such: a huge one would wrap to a small negative as long long.
  const bool tooLarge = v->is_number_unsigned() &&
                        v->get<unsigned long long>() >
                            static_cast<unsigned long long>(std::numeric_limits<int>::max());
  // For 3000000000, tooLarge is set and wide stays 0, so the error comes from the flag. For
  // -3000000000, the value fits long long and fails the lower limit instead.
  const auto wide = tooLarge ? 0LL : v->get<long long>();
  if (tooLarge || wide < std::numeric_limits<int>::min() ||
      wide > std::numeric_limits<int>::max()) {
    s.Error(key, "whole number out of range");
    return;
  }
  out = static_cast<int>(wide);
}

void ReadBool(const Source& s, std::string_view key, bool& out) {
  const nlohmann::json* v = s.Find(key);
  if (v == nullptr)
    return;
  if (!v->is_boolean()) {
    s.Error(key, "expected true or false");
    return;
  }
  out = v->get<bool>();
}

void ReadString(const Source& s, std::string_view key, std::string& out) {
  const nlohmann::json* v = s.Find(key);
  if (v == nullptr)
    return;
  if (!v->is_string()) {
    s.Error(key, "expected a string");
    return;
  }
  out = v->get<std::string>();
}

namespace {
bool IsHexColor(const std::string& text) {
  if (text.size() != 7 && text.size() != 9)
    return false;
  if (text[0] != '#')
    return false;
  for (size_t i = 1; i < text.size(); ++i) {
    // The cast matters: isxdigit is undefined for a negative char, which a non-ASCII byte can be.
    if (std::isxdigit(static_cast<unsigned char>(text[i])) == 0)
      return false;
  }
  return true;
}
}  // namespace

void ReadColor(const Source& s, std::string_view key, Color& out) {
  const nlohmann::json* v = s.Find(key);
  if (v == nullptr)
    return;
  // Checked here, digit by digit, because Color::FromHex would take a sign or a blank as a digit.
  if (!v->is_string() || !IsHexColor(v->get_ref<const std::string&>())) {
    s.Error(key, "expected \"#rrggbb\" or \"#rrggbbaa\"");
    return;
  }
  Color parsed;
  if (Color::FromHex(v->get_ref<const std::string&>().c_str(), &parsed))
    out = parsed;
}

void ReadVec3(const Source& s, std::string_view key, Vec3& out) {
  const nlohmann::json* v = s.Find(key);
  if (v == nullptr)
    return;
  // The order of the tests matters: the elements may be indexed only after the array is known to
  // hold three.
  if (!v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() ||
      !(*v)[2].is_number()) {
    s.Error(key, "expected [x, y, z]");
    return;
  }
  out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
}

void ReadEase(const Source& s, std::string_view key, Ease& out) {
  // Names are matched exactly, including case, so "InSine" is reported as unknown.
  ReadEnum<Ease>(s, key,
                 {{"linear", Ease::Linear},
                  {"inSine", Ease::InSine},
                  {"outSine", Ease::OutSine},
                  {"inOutSine", Ease::InOutSine},
                  {"inBack", Ease::InBack},
                  {"outBack", Ease::OutBack},
                  {"inQuad", Ease::InQuad},
                  {"outQuad", Ease::OutQuad},
                  {"inOutQuad", Ease::InOutQuad}},
                 out);
}

void ReadCurve(const Source& s, std::string_view key, AnimationCurve& out) {
  const nlohmann::json* v = s.Find(key);
  if (v == nullptr)
    return;
  constexpr std::string_view kShape =
      "expected [[time, value], ...] or [[time, value, inTangent, outTangent], ...]";
  if (!v->is_array() || v->empty()) {
    s.Error(key, kShape);
    return;
  }
  std::vector<Keyframe> keys;
  for (const nlohmann::json& k : *v) {
    // A row of three values is refused, since tangents come in pairs. The loop below stops at the
    // first element that is not a number.
    bool numbers = k.is_array() && (k.size() == 2 || k.size() == 4);
    for (size_t i = 0; numbers && i < k.size(); ++i)
      numbers = k[i].is_number();
    if (!numbers) {
      s.Error(key, kShape);
      return;
    }
    // From here to the end of the loop body, `key` is the keyframe and hides the parameter of that
    // name.
    Keyframe key{k[0].get<float>(), k[1].get<float>()};
    if (k.size() == 4) {
      key.inTangent = k[2].get<float>();
      key.outTangent = k[3].get<float>();
    }
    keys.push_back(key);
  }
  // Reached only when every row was good, so one bad row leaves the whole old curve in place.
  out = AnimationCurve(std::move(keys));
}

}  // namespace engine::uifields
