/*
 * Fires cannons in a battle and checks a shot from rate, aim and damage to the hit, its effects
 * and the ball's return to its pool. The tests either let a cannon shoot through PlayShoot,
 * autoShoot or AimNearestBrick, or skip it and hand a pooled ball a made-up contact. Upgrades and
 * timed boosts are mostly stored as prefs before the game is built. PlaceBlocks registers blocks
 * with the stage, where aiming looks for targets, and game.h.Step moves time on by a thirtieth of
 * a second a frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/BallBullet.h"
#include "battle/BattleFixture.h"
#include "core/EventDispatcher.h"
#include "engine/Audio.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "modules/ModuleManager.h"
#include "modules/ShopItemModule.h"
#include "platform/Vibrator.h"

namespace mergefort::testing {
namespace {

// The same height as the blocks placed in the tests below, so cannon and block differ in x and z
// alone.
constexpr engine::Vec3 kRunway{0, 2.2f, -10};

// Frames from one volley to the next, over a few volleys.
std::vector<int> VolleyGaps(BattleGame& game, SpawnPool& balls, int volleys) {
  std::vector<int> gaps;
  uint64_t taken = balls.TakeCount();
  int since = 0;
  for (int frame = 0; frame < 400 && static_cast<int>(gaps.size()) < volleys; ++frame) {
    game.h.Step();
    ++since;
    if (balls.TakeCount() != taken) {
      // The wait for the first volley runs from the call, not from another volley, so it is
      // dropped. This works only while the pool has given out no ball before the call; otherwise
      // taken starts above zero and that wait is counted as a gap.
      if (taken != 0)
        gaps.push_back(since);
      taken = balls.TakeCount();
      since = 0;
    }
  }
  return gaps;
}

TEST(Shooting, AVolleyFollowsTheRateAndOneFrameTwiceAsOftenUnderDoubleSpeed) {
  // The gaps match the rate in frames of 1/30 s, rounded up, plus one. For 0.8 s that is 24 + 1 =
  // 25, and halved 12 + 1 = 13; 0.5 s halved is 7.5 frames, so 8 + 1 = 9.
  const struct {
    float rate;
    int doubleSpeed;
    int gapFrames;
  } cases[] = {{0.8f, 0, 25}, {0.8f, 120, 13}, {1.0f, 0, 31}, {0.5f, 60, 9}};
  for (const auto& c : cases) {
    BattleGame game({.prefs = {{"Player_Double_Speed_Time_", c.doubleSpeed}}});
    const MergeItemData row = BattleGame::CannonRow(1, 2, c.rate);
    BattleGame::Cannon cannon = game.AddCannon(kRunway, row);
    cannon.shooter->autoShoot = true;
    EXPECT_EQ(VolleyGaps(game, *game.Pools().poolBall, 3), std::vector<int>(3, c.gapFrames))
        << "rate " << c.rate << (c.doubleSpeed > 0 ? " under double speed" : "");
  }
}

// The damage tech of the fixture tables in percent, by upgrades bought: 100 % + 5 % an upgrade.
std::vector<double> DamageTech() {
  // Read from the fixture table, so the tests can assert the percentages they rely on before they
  // check results worked out from them.
  return FixtureTable("Shop_Tech").List(1, "parameter");
}

TEST(Shooting, EveryMuzzleFiresABallOfTheCannonsLevelFromWhereItIs) {
  ASSERT_EQ(DamageTech().at(0), 100) << "a ball carries the cannon's attack";
  BattleGame game;
  const MergeItemData row = BattleGame::CannonRow(7, 100);
  BattleGame::Cannon cannon = game.AddCannon(kRunway, row, 2);
  ASSERT_EQ(cannon.shooter->firePos.size(), 2u);
  cannon.shooter->PlayShoot();
  engine::GameObject* bullets = game.Stage().bulletParent.Get();
  std::vector<engine::GameObject*> balls;
  for (const auto& child : bullets->children()) {
    if (child->activeSelf())
      balls.push_back(child.get());
  }
  ASSERT_EQ(balls.size(), 2u);
  for (size_t i = 0; i < balls.size(); ++i) {
    EXPECT_EQ(balls[i]->name(), "ball7");
    // Pairing ball i with muzzle i relies on the children keeping the order in which they were
    // spawned. No frame has passed since PlayShoot, so the balls have not moved yet.
    const engine::Vec3 muzzle = cannon.shooter->firePos[i]->transform().position();
    EXPECT_NEAR(balls[i]->transform().position().x, muzzle.x, 1e-4);
    EXPECT_NEAR(balls[i]->transform().position().z, muzzle.z, 1e-4);
    EXPECT_EQ(balls[i]->GetComponent<BallBullet>()->atk, 100);
  }
  // After the push of one physics step the balls fly straight up the road.
  game.h.Step();
  const engine::Rigidbody* body = balls[0]->GetComponent<engine::Rigidbody>();
  EXPECT_GT(body->velocity.z, 30);
  EXPECT_NEAR(body->velocity.x, 0, 1e-3);
}

TEST(Shooting, DamageFollowsTheDamageTechAndDoublesUnderDoubleDamage) {
  const struct {
    int upgrades;  // damage 100 % + 5 % per upgrade
    int doubleDamage;
    // The percentage is applied and cut to a whole number before doubling: 150 % of 7 is 10.5, so
    // 10, and doubled 20, not 21. Likewise 195 % of 7 is 13.65, so 13, and 105 % of 1 stays 1.
    int attack, dealt;
  } cases[] = {{0, 0, 7, 7}, {10, 0, 7, 10}, {10, 30, 7, 20}, {19, 0, 7, 13}, {1, 0, 1, 1}};
  const std::vector<double> damage = DamageTech();
  ASSERT_EQ(damage.size(), 20u);
  for (const int upgrades : {0, 1, 10, 19})
    ASSERT_EQ(damage[upgrades], 100 + 5 * upgrades) << "the percentages the cases are worked for";
  for (const auto& c : cases) {
    BattleGame game({.prefs = {{"ShopTechData_BuyCount_Level_1", c.upgrades},
                               {"Player_Double_Damage_Time_", c.doubleDamage}}});
    const MergeItemData row = BattleGame::CannonRow(3, c.attack);
    BattleGame::Cannon cannon = game.AddCannon(kRunway, row);
    cannon.shooter->PlayShoot();
    const BallBullet* ball = game.Stage().bulletParent->GetComponentInChildren<BallBullet>();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->atk, c.dealt) << c.upgrades << " upgrades, attack " << c.attack
                                  << (c.doubleDamage > 0 ? ", double damage" : "");
  }
}

TEST(Shooting, ADamageUpgradeReachesEveryEnabledShooter) {
  BattleGame game;
  const MergeItemData row = BattleGame::CannonRow(3, 20);
  BattleGame::Cannon a = game.AddCannon(kRunway, row);
  BattleGame::Cannon b = game.AddCannon(kRunway + engine::Vec3{5, 0, 0}, row);
  ASSERT_EQ(a.shooter->attack, 20);
  ShopTechData* damage = ModuleManager::GetShopModule()->GetTechDataByID(1);
  ASSERT_EQ(DamageTech().at(4), 120);
  // Four upgrades are entry 4 of the table, 120 %, so an attack of 20 becomes 24. The test raises
  // the purchase event by hand, and both shooters must show the new damage after it.
  damage->BuyCount(4);
  EventDispatcher::Instance().InvokeTrigger(EventNameList::OnBuyShopTechItem, damage);
  EXPECT_EQ(a.shooter->attack, 24);
  EXPECT_EQ(b.shooter->attack, 24);
}

// Blocks standing still on the road (their ids in order); returns them in spawn order.
std::vector<Enemy*> PlaceBlocks(BattleGame& game, const std::vector<engine::Vec3>& at) {
  std::vector<Enemy*> placed;
  for (engine::Vec3 p : at) {
    engine::Transform* t =
        game.Pools().poolEnemy->DoSpawn("brick_map1_normal", nullptr, p, engine::Quat::Identity());
    Enemy* e = t->gameObject().GetComponent<Enemy>();
    e->ID = static_cast<int>(placed.size()) + 1;
    e->MoveSpeed = 0;
    e->InitHp(1000);
    // Aiming chooses from this list, so a block left out of it would not become a target.
    game.Stage().enemies.emplace_back(e);
    placed.push_back(e);
  }
  return placed;
}

TEST(Shooting, TheNearestBlockIsAimedAtAndOfEqualDistancesTheFirstSpawned) {
  const struct {
    std::vector<engine::Vec3> blocks;
    // From the cannon at z -10 the first case has distances 30, 15 and about 21.5, so index 1
    // wins. Blocks at x 6 and -6 are both about 20.9 away; swapping their order shows that the
    // list position decides, not the side.
    size_t chosen;
  } cases[] = {
      {{{0, 2.2f, 20}, {0, 2.2f, 5}, {8, 2.2f, 10}}, 1},
      {{{6, 2.2f, 10}, {-6, 2.2f, 10}}, 0},  // mirrored about the cannon
      {{{-6, 2.2f, 10}, {6, 2.2f, 10}}, 0},
      {{{0, 2.2f, 20}, {6, 2.2f, 10}, {-6, 2.2f, 10}}, 1},
  };
  for (const auto& c : cases) {
    BattleGame game;
    const MergeItemData row = BattleGame::CannonRow(1, 2);
    BattleGame::Cannon cannon = game.AddCannon(kRunway, row);
    const std::vector<Enemy*> blocks = PlaceBlocks(game, c.blocks);
    EXPECT_EQ(cannon.controller->GetNearestBrick(), blocks[c.chosen]->gameObject())
        << "case with " << c.blocks.size() << " blocks";
  }
}

TEST(Shooting, AimingTurnsAFractionOfTheWayEachFrameAndFiresATenthOfASecondLater) {
  BattleGame game;
  const MergeItemData row = BattleGame::CannonRow(1, 2);
  BattleGame::Cannon cannon = game.AddCannon({0, 2.2f, -4}, row);
  const std::vector<Enemy*> blocks = PlaceBlocks(game, {{12, 2.2f, 8}});  // 45 degrees right
  cannon.controller->AimNearestBrick();
  EXPECT_EQ(cannon.controller->target.Get(), blocks[0]->gameObject());
  game.h.Step();
  const engine::Vec3 once = cannon.piece->transform().forward();
  // At the full 45 degrees the forward x is about 0.71, so a value between 0.05 and 0.6 means the
  // turn has begun but not finished.
  EXPECT_GT(once.x, 0.05f);
  EXPECT_LT(once.x, 0.6f) << "one frame turns only part of the way";
  EXPECT_FALSE(cannon.shooter->autoShoot);
  // One frame plus these two make 3/30 s, the whole 0.1 s delay.
  game.h.Step(2);
  EXPECT_TRUE(cannon.shooter->autoShoot) << "0.1 s after aiming the cannon fires";
  game.h.Step(60);
  const engine::Vec3 settled = cannon.piece->transform().forward();
  EXPECT_NEAR(settled.x, std::sqrt(0.5f), 0.01f);
  EXPECT_NEAR(settled.z, std::sqrt(0.5f), 0.01f);
}

TEST(Shooting, WithNoBlockLeftAimingClearsTheTargetButLeavesTheCannonFiring) {
  BattleGame game;
  const MergeItemData row = BattleGame::CannonRow(1, 2);
  BattleGame::Cannon cannon = game.AddCannon(kRunway, row);
  PlaceBlocks(game, {{0, 2.2f, 10}});
  cannon.controller->AimNearestBrick();
  game.h.Step(4);
  ASSERT_TRUE(cannon.shooter->autoShoot);
  // Empties the list without killing anything, so aiming finds no candidate. Losing the target
  // does not stop the fire; StopAimNearestBrick is what turns it off.
  game.Stage().enemies.clear();
  cannon.controller->AimNearestBrick();
  EXPECT_FALSE(cannon.controller->target);
  EXPECT_TRUE(cannon.shooter->autoShoot);
  cannon.controller->StopAimNearestBrick();
  EXPECT_FALSE(cannon.shooter->autoShoot);
}

TEST(Shooting, StoppingBeforeTheDelayCancelsThePendingFire) {
  BattleGame game;
  const MergeItemData row = BattleGame::CannonRow(1, 2);
  BattleGame::Cannon cannon = game.AddCannon(kRunway, row);
  PlaceBlocks(game, {{0, 2.2f, 10}});
  cannon.controller->AimNearestBrick();
  game.h.Step();
  cannon.controller->StopAimNearestBrick();
  // The stop came after one frame, about 0.03 s. Eleven frames in all are well past 0.1 s, so a
  // start that was still pending would have switched autoShoot on by now.
  game.h.Step(10);
  EXPECT_FALSE(cannon.shooter->autoShoot);
}

// The boom tables: chance 0 % then 100 %, boom damage 150 % then 250 %.
const char* const kBoomTech =
    "id,desc,iconName,price,parameter\n"
    "1,Cannon damage,icon,5|7,100|105\n"
    "2,Cannon prices,icon,5|7,100|98\n"
    "3,Gold per block,icon,5|7,100|105\n"
    "4,Critical hit chance,icon,5|7,0|100\n"
    "5,Critical hit damage,icon,5|7,150|250\n"
    "6,Tap gold,icon,5|7,100|110\n";

// Fires `hits` balls of `atk` into a block by contact; returns the damage of each and counts the
// boom effects shown.
struct HitRecord {
  std::vector<int> damage;
  int boomEffects = 0;
  int plainEffects = 0;
};
// Calls OnCollisionEnter directly and does not step the game, so no time passes. That keeps the
// hit effects on show until the count at the end, although they go back after 1.2 s.
HitRecord HitBlock(BattleGame& game, int atk, int hits) {
  Enemy* block = PlaceBlocks(game, {{0, 2.2f, 10}})[0];
  // Far more than the tests here deal, at most 200 hits of 22, so the block does not die in
  // between.
  block->InitHp(1000000);
  HitRecord record;
  for (int i = 0; i < hits; ++i) {
    engine::Transform* t = game.Pools().poolBall->DoSpawn("ball1", game.Stage().bulletParent.Get(),
                                                          {0, 2.2f, 8}, engine::Quat::Identity());
    auto* ball = t->gameObject().GetComponent<BallBullet>();
    ball->atk = atk;
    const int before = block->HP;
    engine::Collision contact{block->gameObject()->GetComponent<engine::BoxCollider>(),
                              block->gameObject(),
                              {{{0, 2.2f, 7.8f}, {0, 0, -1}}}};
    ball->OnCollisionEnter(contact);
    record.damage.push_back(before - block->HP);
    EXPECT_FALSE(t->gameObject().activeSelf()) << "a ball that hits a block goes back";
  }
  for (const auto& child : game.Stage().vfxParent->children()) {
    if (!child->activeSelf())
      continue;
    record.boomEffects += child->name() == "bulletHitVfx_boom";
    record.plainEffects += child->name() == "bulletHitVfx";
  }
  return record;
}

TEST(Shooting, BoomRateZeroNeverBoomsAndAHundredAlwaysDoes) {
  FixtureData data({{"Shop_Tech", std::string(kBoomTech)}});
  {
    // Without upgrades the chance is 0 %, so the 150 % boom damage must not show. Two hundred hits
    // make a small error visible: even a 1 % chance would give at least one boom in about 87 of
    // 100 runs.
    BattleGame game({.dataDir = data.dataDir()});
    const HitRecord r = HitBlock(game, 9, 200);
    EXPECT_EQ(r.damage, std::vector<int>(200, 9));
    EXPECT_EQ(r.boomEffects, 0);
    EXPECT_EQ(r.plainEffects, 200);
  }
  {
    BattleGame game(
        {.dataDir = data.dataDir(),
         .prefs = {{"ShopTechData_BuyCount_Level_4", 1}, {"ShopTechData_BuyCount_Level_5", 1}}});
    const HitRecord r = HitBlock(game, 9, 200);
    EXPECT_EQ(r.damage, std::vector<int>(200, 22)) << "trunc(250 % of 9)";
    EXPECT_EQ(r.boomEffects, 200);
    EXPECT_EQ(r.plainEffects, 0);
  }
}

int SoundsNamed(BattleGame& game, std::string_view name) {
  // Counts over the whole play log, so a caller that wants only its own sounds has to subtract an
  // earlier count.
  int n = 0;
  for (const engine::SoundRecord& r : game.h.engine().audio().played())
    n += r.name == name;
  return n;
}

TEST(Shooting, AHitSoundsOnTheBlockAndShakesThePhoneOnlyWithVibrationOn) {
  const struct {
    int storedOption;
    int vibrations;
  } cases[] = {{1, 3}, {0, 0}};
  for (const auto& c : cases) {
    BattleGame game({.prefs = {{"Option_Vibration_", c.storedOption}}});
    const int sounds = SoundsNamed(game, "brick_destroy");
    HitBlock(game, 1, 3);
    EXPECT_EQ(SoundsNamed(game, "brick_destroy") - sounds, 3) << "option " << c.storedOption;
    // These counters are static and compared as they stand. The second case expects 0 after the
    // first asked for 3, so a new game has to start them at zero.
    EXPECT_EQ(Vibrator::Requests(), c.vibrations) << "option " << c.storedOption;
    EXPECT_EQ(Vibrator::LastMilliseconds(), c.vibrations > 0 ? 30 : 0);
  }
}

TEST(Shooting, EachVolleySoundsItsShotTheFasterOneUnderDoubleSpeed) {
  const struct {
    int doubleSpeed;
    const char* sound;
    const char* other;
  } cases[] = {{0, "fort_shoot", "fort_shoot2"}, {600, "fort_shoot2", "fort_shoot"}};
  for (const auto& c : cases) {
    BattleGame game({.prefs = {{"Player_Double_Speed_Time_", c.doubleSpeed}}});
    const MergeItemData row = BattleGame::CannonRow(1, 2, 0.5f);
    BattleGame::Cannon cannon = game.AddCannon(kRunway, row);
    cannon.shooter->autoShoot = true;
    const uint64_t before = game.Pools().poolBall->TakeCount();
    game.h.Wait(2);
    // With one muzzle a volley takes one ball, so the balls taken count the volleys.
    const auto volleys = static_cast<int>(game.Pools().poolBall->TakeCount() - before);
    ASSERT_GT(volleys, 0);
    EXPECT_EQ(SoundsNamed(game, c.sound), volleys) << c.sound;
    EXPECT_EQ(SoundsNamed(game, c.other), 0) << c.sound;
  }
}

TEST(Shooting, HitEffectsGoBackAfterOnePointTwoSeconds) {
  BattleGame game;
  HitBlock(game, 1, 3);
  const auto shown = [&game] {
    int n = 0;
    for (const auto& child : game.Stage().vfxParent->children())
      n += child->activeSelf();
    return n;
  };
  EXPECT_EQ(shown(), 3);
  // The three hits came at the same moment, so their effects are due together at 1.2 s, between
  // the checks at 1.1 s and 1.3 s.
  game.h.Wait(1.1);
  EXPECT_EQ(shown(), 3);
  game.h.Wait(0.2);
  EXPECT_EQ(shown(), 0);
}

TEST(Shooting, ABallOnADeadBlockDealsNothingButStillGoesBack) {
  BattleGame game;
  Enemy* block = PlaceBlocks(game, {{0, 2.2f, 10}})[0];
  // Set directly, since a killing MeetHit would also put the block back in its pool. This leaves a
  // block that is still there but has no points left.
  block->HP = 0;
  engine::Transform* t = game.Pools().poolBall->DoSpawn("ball1", game.Stage().bulletParent.Get(),
                                                        {0, 2.2f, 8}, engine::Quat::Identity());
  t->gameObject().GetComponent<BallBullet>()->OnCollisionEnter({nullptr, block->gameObject(), {}});
  EXPECT_EQ(block->HP, 0);
  EXPECT_FALSE(t->gameObject().activeSelf());
}

TEST(Shooting, ABallThatMeetsNothingGoesBackAfterFiveSeconds) {
  BattleGame game;
  // Taken straight from the pool with no cannon involved, so the five-second limit cannot depend
  // on a shooter.
  engine::Transform* t = game.Pools().poolBall->DoSpawn("ball1", game.Stage().bulletParent.Get(),
                                                        {0, 2.2f, -10}, engine::Quat::Identity());
  game.h.Wait(4.9);
  EXPECT_TRUE(t->gameObject().activeSelf());
  game.h.Wait(0.15);
  EXPECT_FALSE(t->gameObject().activeSelf());
  EXPECT_EQ(game.Pools().poolBall->FreeCount("ball1"), 1);
}

TEST(Shooting, TheFarWallTakesBallsBackAndTheSideWallsBounceThem) {
  BattleGame game;
  const MergeItemData row = BattleGame::CannonRow(1, 2);
  BattleGame::Cannon cannon = game.AddCannon(kRunway, row);
  // Turned 30 degrees to the right, so the ball meets the right wall before the far one.
  cannon.piece->transform().SetRotation(engine::Quat::Euler({0, 30, 0}));
  cannon.shooter->PlayShoot();
  BallBullet* ball = game.Stage().bulletParent->GetComponentInChildren<BallBullet>();
  ASSERT_NE(ball, nullptr);
  auto* body = ball->gameObject()->GetComponent<engine::Rigidbody>();
  bool bounced = false;
  // Ninety frames are 3 s, less than the 5 s after which a ball goes back anyway, so the time
  // limit cannot be what took it back.
  for (int i = 0; i < 90 && ball->gameObject()->activeSelf(); ++i) {
    game.h.Step();
    bounced = bounced || body->velocity.x < -1;
  }
  EXPECT_TRUE(bounced) << "the right wall sent it back to the left";
  EXPECT_FALSE(ball->gameObject()->activeSelf()) << "the far wall took it back within 3 s";
}

TEST(Shooting, RunwayCannonsKillTheStagesBlocksAndTheGoldArrives) {
  BattleGame game;
  const MergeItemData row = BattleGame::CannonRow(5, 30, 0.3f);
  std::vector<BattleGame::Cannon> cannons;
  for (float x : {-8.0f, 0.0f, 8.0f})
    cannons.push_back(game.AddCannon(kRunway + engine::Vec3{x, 0, 0}, row));
  game.StartLoop();
  game.WaitForRunningStage();
  const double gold = game.Gold();
  for (int second = 0; second < 20 && BattleGame::Reached() == 1; ++second) {
    // Aiming picks the nearest block at the time of the call, so it is repeated each second as
    // blocks die and others come.
    for (auto& c : cannons)
      c.controller->AimNearestBrick();
    game.h.Wait(1);
  }
  EXPECT_EQ(BattleGame::Reached(), 2) << "three cannons clear stage 1";
  // Coins land about 1 s after a kill, so the last ones may still be under way; the check asks
  // only that some have paid.
  EXPECT_GT(game.Gold(), gold);
}

}  // namespace
}  // namespace mergefort::testing
