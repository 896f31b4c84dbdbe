/*
 * Builds the offline reward shares and the wheel's colours during static initialisation, and asks
 * the engine for the app version at each call.
 */
#include "config/GameConfig.h"

#include <array>

#include "engine/Engine.h"

namespace mergefort {

namespace {

// Eight hexadecimal digits each: red, green, blue, alpha.
constexpr std::array<std::string_view, 8> kTurntableColorHex{
    "FF7900FF", "00FF4BFF", "DB00FFFF", "FF0000FF", "00FFFFFF", "F0FF00FF", "91FF00FF", "FF0064FF",
};

std::vector<engine::Color> ParseTurntableColors() {
  std::vector<engine::Color> colors;
  for (std::string_view hex : kTurntableColorHex) {
    engine::Color c;
    engine::Color::FromHex(("#" + std::string(hex)).c_str(), &c);
    colors.push_back(c);
  }
  return colors;
}

}  // namespace

// Hours 4 to 6 pay nothing, so three full hours already earn the maximum: 3600 x (0.15 + 0.1 +
// 0.05) = 1080 seconds' worth of gold.
const std::map<int, float> GameConfig::OffLineRewardTable{
    {1, 0.15f}, {2, 0.1f}, {3, 0.05f}, {4, 0.0f}, {5, 0.0f}, {6, 0.0f},
};

const std::vector<engine::Color> GameConfig::TurntableColorList = ParseTurntableColors();

std::string GameConfig::AppVersion() {
  const engine::Engine* e = engine::Engine::TryGet();
  return e != nullptr ? e->version() : std::string();
}

}  // namespace mergefort
