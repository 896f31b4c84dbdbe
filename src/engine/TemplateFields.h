// Typed reads of a template entry's fields, for Component::LoadFields and the template builder.
// Each reads `key` of the JSON object `fields` into *out when the key is present; a value of the
// wrong type is reported through the context (naming the key and what was expected) and leaves
// *out as it was. Each returns whether *out was set.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

class TemplateContext;

bool ReadBool(const nlohmann::json& fields, std::string_view key, bool* out,
              TemplateContext& context);  // true / false
bool ReadInt(const nlohmann::json& fields, std::string_view key, int* out,
             TemplateContext& context);  // a whole number in the 32-bit range
bool ReadFloat(const nlohmann::json& fields, std::string_view key, float* out,
               TemplateContext& context);  // a finite number
bool ReadString(const nlohmann::json& fields, std::string_view key, std::string* out,
                TemplateContext& context);  // a string
bool ReadVec2(const nlohmann::json& fields, std::string_view key, Vec2* out,
              TemplateContext& context);  // [x, y]
bool ReadVec3(const nlohmann::json& fields, std::string_view key, Vec3* out,
              TemplateContext& context);  // [x, y, z]
bool ReadColor(const nlohmann::json& fields, std::string_view key, Color* out,
               TemplateContext& context);  // "#rrggbb" or "#rrggbbaa"

}  // namespace engine
