// The physics and camera components as templates name them, and how their fields are read.
// A field of the wrong type or out of range is reported and leaves the default in place.
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/Camera.h"
#include "engine/Physics.h"
#include "engine/RegisterEngineComponents.h"
#include "engine/Resources.h"

namespace engine {

namespace {

// Stands for a missing bound: each finite number passes InRange against it, and RangeText compares
// with it to leave the upper bound out of the message.
constexpr float kNoLimit = std::numeric_limits<float>::infinity();

// Copies single JSON fields into variables that already hold their defaults. Each read writes its
// output only after every check has passed, and an absent key changes nothing and reports nothing.
// The reader keeps references to the fields and the context, and a view of the type name, so it
// must not outlive them.
class FieldReader {
 public:
  FieldReader(const nlohmann::json& fields, TemplateContext& context, std::string_view type)
      : fields_(fields), context_(context), type_(type) {}

  void Bool(const char* key, bool& out) {
    const nlohmann::json* value = Find(key);
    if (value == nullptr)
      return;
    if (!value->is_boolean())
      return Fail(key, "expected true or false, got " + value->dump());
    out = value->get<bool>();
  }

  // A number from low to high; `open` leaves both bounds out.
  void Number(const char* key, float& out, float low = -kNoLimit, float high = kNoLimit,
              bool open = false) {
    const nlohmann::json* value = Find(key);
    if (value == nullptr)
      return;
    float number = 0;
    if (!ToFloat(*value, number))
      return Fail(key, "expected a number, got " + value->dump());
    // For example, a bounciness of 1.5 on a box gives "BoxCollider.bounciness: must be from 0.0 to
    // 1.0, got 1.5", and the old value stays.
    if (!InRange(number, low, high, open))
      return Fail(key, RangeText(low, high, open) + ", got " + value->dump());
    out = number;
  }

  void Vector(const char* key, Vec3& out, float low = -kNoLimit) {
    const nlohmann::json* value = Find(key);
    if (value == nullptr)
      return;
    float xyz[3] = {};
    // The size is settled before the loop indexes the array, and the loop stops at the first
    // element that is not a usable number.
    bool ok = value->is_array() && value->size() == 3;
    for (size_t i = 0; ok && i < 3; ++i)
      ok = ToFloat((*value)[i], xyz[i]);
    if (!ok)
      return Fail(key, "expected [x, y, z] numbers, got " + value->dump());
    // One bad component refuses the whole vector: with a low of 0, [1, -2, 3] leaves all three
    // defaults, not just the second.
    for (float v : xyz) {
      if (!InRange(v, low, kNoLimit, false))
        return Fail(key,
                    "each number " + RangeText(low, kNoLimit, false) + ", got " + value->dump());
    }
    out = {xyz[0], xyz[1], xyz[2]};
  }

  void Locks(const char* key, AxisLocks& out) {
    const nlohmann::json* value = Find(key);
    if (value == nullptr)
      return;
    bool ok = value->is_array() && value->size() == 3;
    for (size_t i = 0; ok && i < 3; ++i)
      ok = (*value)[i].is_boolean();
    if (!ok)
      return Fail(key, "expected [x, y, z] of true or false, got " + value->dump());
    out = {(*value)[0].get<bool>(), (*value)[1].get<bool>(), (*value)[2].get<bool>()};
  }

 private:
  // Fields that are not an object count as having no keys, so the defaults stay. A key holding
  // JSON null is found, however, and then fails the caller's type check.
  const nlohmann::json* Find(const char* key) const {
    if (!fields_.is_object())
      return nullptr;
    auto it = fields_.find(key);
    return it == fields_.end() ? nullptr : &*it;
  }

  static bool ToFloat(const nlohmann::json& value, float& out) {
    if (!value.is_number())
      return false;
    // Range is tested as a double, before narrowing: 1e39 is a finite double but too large for a
    // float, so it is refused instead of being converted.
    const double v = value.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
      return false;
    out = static_cast<float>(v);
    return true;
  }

  // Closed bounds let a bounciness of exactly 1 through; open bounds refuse a field of view of
  // exactly 180.
  static bool InRange(float v, float low, float high, bool open) {
    return open ? v > low && v < high : v >= low && v <= high;
  }

  // Goes through JSON so that bounds look like the dumped value beside them in a message.
  static std::string Format(float v) { return nlohmann::json(v).dump(); }

  static std::string RangeText(float low, float high, bool open) {
    if (high == kNoLimit)
      return (open ? "must be greater than " : "must be at least ") + Format(low);
    if (open)
      return "must be between " + Format(low) + " and " + Format(high) + ", both excluded";
    return "must be from " + Format(low) + " to " + Format(high);
  }

  // Only reports; the caller returns right after, and loading goes on with the next field, so one
  // template can yield several errors.
  void Fail(const char* key, const std::string& why) {
    context_.Error(std::string(type_) + "." + key + ": " + why);
  }

  const nlohmann::json& fields_;
  TemplateContext& context_;
  std::string_view type_;
};

// Reads the fields that both collider types share. Trigger and center start from the current
// values and go back through their setters, so the setters run even when the key is absent or
// refused; the material is written directly.
void ReadCollider(FieldReader& read, Collider& collider) {
  bool trigger = collider.isTrigger();
  read.Bool("isTrigger", trigger);
  collider.SetTrigger(trigger);
  Vec3 center = collider.center();
  read.Vector("center", center);
  collider.SetCenter(center);
  read.Number("bounciness", collider.material.bounciness, 0, 1);
  read.Number("friction", collider.material.friction, 0);
}

}  // namespace

void BoxCollider::LoadFields(const nlohmann::json& fields, TemplateContext& context) {
  FieldReader read(fields, context, "BoxCollider");
  ReadCollider(read, *this);
  Vec3 size = size_;
  // Zero is accepted for a side, a negative number is not.
  read.Vector("size", size, 0);
  SetSize(size);
}

void SphereCollider::LoadFields(const nlohmann::json& fields, TemplateContext& context) {
  FieldReader read(fields, context, "SphereCollider");
  ReadCollider(read, *this);
  float radius = radius_;
  read.Number("radius", radius, 0);
  SetRadius(radius);
}

void Rigidbody::LoadFields(const nlohmann::json& fields, TemplateContext& context) {
  FieldReader read(fields, context, "Rigidbody");
  // The bounds are open here, so a mass of 0 is refused, while a drag of 0 passes below.
  read.Number("mass", mass, 0, kNoLimit, true);
  read.Number("drag", drag, 0);
  read.Number("angularDrag", angularDrag, 0);
  read.Bool("useGravity", useGravity);
  read.Bool("isKinematic", isKinematic);
  // No lower bound is given, so negative components are fine.
  read.Vector("velocity", velocity);
  read.Locks("freezePosition", freezePosition);
  read.Locks("freezeRotation", freezeRotation);
}

void Camera::LoadFields(const nlohmann::json& fields, TemplateContext& context) {
  FieldReader read(fields, context, "Camera");
  read.Bool("orthographic", orthographic);
  read.Number("orthographicSize", orthographicSize, 0, kNoLimit, true);
  read.Number("fieldOfView", fieldOfView, 0, 180, true);
}

// These strings are the names templates use, so changing one breaks templates that hold the old
// name. The LoadFields methods repeat them for their error messages, and the two should stay
// alike.
void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Register<BoxCollider>("BoxCollider");
  registry.Register<SphereCollider>("SphereCollider");
  registry.Register<Rigidbody>("Rigidbody");
  registry.Register<Camera>("Camera");
}

}  // namespace engine
