/*
 * Builds rotations from an axis and angle, from Euler angles or from a facing direction, turns
 * them back into angles, and reads hex colours. Euler() and EulerAngles() must keep the same axis
 * order, or angles no longer survive the round trip.
 */
#include "engine/Math.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace engine {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  // A quaternion holds half the angle: 90 degrees about Y gives about (0, 0.707, 0, 0.707).
  float half = degrees * kDegToRad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 d) {
  return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.SqrLength() == 0)
    return {};
  Vec3 r = Cross(up, f).Normalized();
  // Looking along `up` leaves no sideways direction, so +Z stands in: forward (0, 1, 0) then gives
  // r = (-1, 0, 0).
  if (r.SqrLength() == 0)
    r = Cross(Vec3{0, 0, 1}, f).Normalized();
  Vec3 u = Cross(f, r);
  // Rotation matrix with columns r, u, f to quaternion.
  float trace = r.x + u.y + f.z;
  Quat q;
  // Each branch divides by four times a component that is large enough, which keeps s away from
  // zero. Facing -Z with up +Y has trace -1 and takes the u.y branch: s = 4, giving (0, 1, 0, 0).
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (r.x > u.y && r.x > f.z) {
    float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return q;
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): Y, then X, then Z.
  float sinx = 2 * (w * x - y * z);
  // Rounding can carry the sine just past 1, where asin would return NaN.
  sinx = std::clamp(sinx, -1.0f, 1.0f);
  float ex = std::asin(sinx);
  float ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
  float ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
  auto wrap = [](float deg) { return deg < 0 ? deg + 360.0f : deg; };
  return {wrap(ex * kRadToDeg), wrap(ey * kRadToDeg), wrap(ez * kRadToDeg)};
}

bool Color::FromHex(const char* text, Color* out) {
  *out = Color{};
  if (text == nullptr || text[0] != '#')
    return false;
  size_t n = std::strlen(text + 1);
  if (n != 6 && n != 8)
    return false;
  // Six digits fill three entries, so alpha stays 255 and the colour is opaque.
  unsigned v[4] = {255, 255, 255, 255};
  for (size_t i = 0; i < n / 2; ++i) {
    char buf[3] = {text[1 + 2 * i], text[2 + 2 * i], 0};
    // strtoul alone would also take a sign or a space ("#-1-1-1").
    if (!std::isxdigit(static_cast<unsigned char>(buf[0])) ||
        !std::isxdigit(static_cast<unsigned char>(buf[1])))
      return false;
    v[i] = static_cast<unsigned>(std::strtoul(buf, nullptr, 16));
  }
  *out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
  return true;
}

}  // namespace engine
