/*
 * Reads typed values out of a template's JSON fields without ever leaving a half-written result.
 * Each reader looks its key up, checks the type, and only then writes the output. An absent key is
 * passed over in silence, while a bad value is reported to the context. Both return false, so the
 * result alone does not tell a caller which it was.
 */
#include "engine/TemplateFields.h"

#include <cmath>
#include <limits>

#include "engine/Resources.h"

namespace engine {

namespace {

// Null means absent, also when the fields are not an object. A key holding a JSON null is found,
// and the readers then report it as the wrong type.
const nlohmann::json* FindField(const nlohmann::json& fields, std::string_view key) {
  if (!fields.is_object())
    return nullptr;
  auto it = fields.find(key);
  return it == fields.end() ? nullptr : &*it;
}

void WrongType(std::string_view key, std::string_view expected, TemplateContext& context) {
  context.Error("\"" + std::string(key) + "\": expected " + std::string(expected));
}

bool ToFiniteFloat(const nlohmann::json& value, float* out) {
  if (!value.is_number())
    return false;
  // A number can be valid JSON and still not fit: 1e39 is too large for a float, turns infinite
  // and is refused.
  const float f = value.get<float>();
  if (!std::isfinite(f))
    return false;
  *out = f;
  return true;
}

// All or nothing: the elements go into a local array first, so [1, "x"] reports one error and
// leaves the output alone. The length must match exactly, so three numbers are refused where two
// are wanted.
template <size_t N>
bool ReadFloats(const nlohmann::json& fields, std::string_view key, float (&out)[N],
                TemplateContext& context, std::string_view expected) {
  const nlohmann::json* value = FindField(fields, key);
  if (value == nullptr)
    return false;
  float read[N];
  bool ok = value->is_array() && value->size() == N;
  for (size_t i = 0; ok && i < N; ++i)
    ok = ToFiniteFloat((*value)[i], &read[i]);
  if (!ok) {
    WrongType(key, expected, context);
    return false;
  }
  for (size_t i = 0; i < N; ++i)
    out[i] = read[i];
  return true;
}

}  // namespace

bool ReadBool(const nlohmann::json& fields, std::string_view key, bool* out,
              TemplateContext& context) {
  const nlohmann::json* value = FindField(fields, key);
  if (value == nullptr)
    return false;
  // The type is checked before the value is fetched, because the JSON library throws on a
  // mismatch. Numbers 0 and 1 are not taken as booleans.
  if (!value->is_boolean()) {
    WrongType(key, "true or false", context);
    return false;
  }
  *out = value->get<bool>();
  return true;
}

bool ReadInt(const nlohmann::json& fields, std::string_view key, int* out,
             TemplateContext& context) {
  const nlohmann::json* value = FindField(fields, key);
  if (value == nullptr)
    return false;
  constexpr double kMin = std::numeric_limits<int>::min();
  constexpr double kMax = std::numeric_limits<int>::max();
  // Going through double lets 3.0 pass as 3 while 3.5 is refused, and the range is checked before
  // the cast to int. A value that is not a number becomes NaN, which fails both comparisons and so
  // is reported below.
  const double d = value->is_number() ? value->get<double>() : std::nan("");
  if (!(d >= kMin && d <= kMax) || std::trunc(d) != d) {
    WrongType(key, "a whole number", context);
    return false;
  }
  *out = static_cast<int>(d);
  return true;
}

bool ReadFloat(const nlohmann::json& fields, std::string_view key, float* out,
               TemplateContext& context) {
  const nlohmann::json* value = FindField(fields, key);
  if (value == nullptr)
    return false;
  if (!ToFiniteFloat(*value, out)) {
    WrongType(key, "a number", context);
    return false;
  }
  return true;
}

bool ReadString(const nlohmann::json& fields, std::string_view key, std::string* out,
                TemplateContext& context) {
  const nlohmann::json* value = FindField(fields, key);
  if (value == nullptr)
    return false;
  if (!value->is_string()) {
    WrongType(key, "a string", context);
    return false;
  }
  *out = value->get<std::string>();
  return true;
}

bool ReadVec2(const nlohmann::json& fields, std::string_view key, Vec2* out,
              TemplateContext& context) {
  // Holds nothing usable unless ReadFloats succeeds.
  float v[2];
  if (!ReadFloats(fields, key, v, context, "an array of 2 numbers"))
    return false;
  *out = {v[0], v[1]};
  return true;
}

bool ReadVec3(const nlohmann::json& fields, std::string_view key, Vec3* out,
              TemplateContext& context) {
  float v[3];
  if (!ReadFloats(fields, key, v, context, "an array of 3 numbers"))
    return false;
  *out = {v[0], v[1], v[2]};
  return true;
}

bool ReadColor(const nlohmann::json& fields, std::string_view key, Color* out,
               TemplateContext& context) {
  const nlohmann::json* value = FindField(fields, key);
  if (value == nullptr)
    return false;
  // Parsed into a local colour, so a string that fails to parse cannot disturb the caller's.
  Color c;
  if (!value->is_string() || !Color::FromHex(value->get_ref<const std::string&>().c_str(), &c)) {
    WrongType(key, "a colour \"#rrggbb\" or \"#rrggbbaa\"", context);
    return false;
  }
  *out = c;
  return true;
}

}  // namespace engine
