// The small enumerations that several subsystems share. The numbers are stored and compared by
// the game: they are fixed.
#pragma once

namespace mergefort {

enum class CurrencyType : int {
  Gold = 0,
  Diamonds = 1,
};

enum class ShopUnLockType : int {
  Gold = 0,
  Diamonds = 1,
  Ads = 2,
  Lock = 3,
  None = 4,
};

enum class LevelUpRewardType : int {
  Gold = 0,
  Diamond = 1,
  RunwayUnLock = 2,
  CellUnLock = 3,
};

enum class DragonEggType : int {
  Normal = 0,
  Golden = 1,
};

enum class CreateItemType : int {
  Buy = 0,
  Down = 1,
};

enum class QuestsType : int {
  Merge = 1,
  Video = 2,
};

// The features that open at a highest-unlocked-cannon level.
enum class Function : int {
  Spin = 0,
  Boosts = 1,
  Quests = 2,
};

enum class ItemType : int {
  Diamon = 1,
};

}  // namespace mergefort
