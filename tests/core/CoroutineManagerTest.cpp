/*
 * Checks how coroutine hosts are created, found, destroyed and rebuilt, one host to a channel. The
 * fixture brings up a new test engine for each of its tests, and the hosts that the static manager
 * makes hang in that engine's scene. GetCoroutineScript makes a host on demand, while
 * FindCoroutineScript only looks and gives null when none is live. The last tests cover the loss
 * of the shared parent and a second engine session.
 */
#include "core/CoroutineManager.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "support/TestEngine.h"

namespace mergefort {
namespace {

using mergefort::testing::TestEngine;

using engine::GameObject;
using T = CoroutineManagerType;

class CoroutineManagerTest : public ::testing::Test {
 protected:
  // The manager is reached through static calls, so the lifetime of this engine is what separates
  // one test from the next.
  TestEngine engine;
};

// The numbers are pinned: reordering the enumerators or inserting one among them fails here, while
// the other tests go by name and would not notice.
TEST_F(CoroutineManagerTest, ChannelValuesAreFixed) {
  EXPECT_EQ(static_cast<int>(T::ResourcesLoad), 0);
  EXPECT_EQ(static_cast<int>(T::CreateMergeItem), 1);
  EXPECT_EQ(static_cast<int>(T::GameTimer), 2);
  EXPECT_EQ(static_cast<int>(T::MergeTween), 3);
  EXPECT_EQ(static_cast<int>(T::CheckDragonQueue), 4);
}

TEST_F(CoroutineManagerTest, FirstTaskOfAChannelBuildsItsHostUnderOneParent) {
  // Asking for the parent does not create it; it stays null until a channel first needs a host.
  EXPECT_EQ(CoroutineManager::TimeParent(), nullptr);
  CoroutineScript& timer = CoroutineManager::GetCoroutineScript(T::GameTimer);
  GameObject* parent = CoroutineManager::TimeParent();
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->name(), "Time Parent");
  EXPECT_EQ(parent->parent(), &engine.root());
  EXPECT_EQ(timer.gameObject()->name(), "Time Script");
  EXPECT_EQ(timer.gameObject()->parent(), parent);

  EXPECT_EQ(&CoroutineManager::GetCoroutineScript(T::GameTimer), &timer);  // one host a channel
  CoroutineScript& merge = CoroutineManager::GetCoroutineScript(T::MergeTween);
  EXPECT_NE(&merge, &timer);
  EXPECT_EQ(merge.gameObject()->parent(), parent);
  // Two channels were used, so there are two hosts; the second request for GameTimer added none.
  // The root counts one child because both hosts hang below the parent.
  EXPECT_EQ(parent->childCount(), 2);
  EXPECT_EQ(engine.root().childCount(), 1);
}

TEST_F(CoroutineManagerTest, DestroyingAChannelDestroysOnlyItsHostAndTheNextTaskRebuildsIt) {
  CoroutineScript* timer = &CoroutineManager::GetCoroutineScript(T::GameTimer);
  CoroutineScript* merge = &CoroutineManager::GetCoroutineScript(T::MergeTween);
  // Taken before the destroy, since the raw timer pointer must not be followed afterwards, while
  // the Ref can still be tested and then reads false.
  engine::Ref<GameObject> oldHost(timer->gameObject());

  CoroutineManager::DestroyCoroutine(T::GameTimer);
  EXPECT_FALSE(oldHost);
  EXPECT_EQ(CoroutineManager::FindCoroutineScript(T::GameTimer), nullptr);
  EXPECT_EQ(CoroutineManager::FindCoroutineScript(T::MergeTween), merge);

  CoroutineScript& rebuilt = CoroutineManager::GetCoroutineScript(T::GameTimer);
  EXPECT_EQ(rebuilt.gameObject()->parent(), CoroutineManager::TimeParent());
  // The MergeTween host that was left alone plus the rebuilt one make two.
  EXPECT_EQ(CoroutineManager::TimeParent()->childCount(), 2);
}

TEST_F(CoroutineManagerTest, HostDestroyedByItselfCountsAsNone) {
  // Destroys the host through its own script, not through the manager, so the manager has to
  // notice by itself that the host is dead.
  CoroutineManager::GetCoroutineScript(T::CheckDragonQueue).DestroyCoroutine();
  EXPECT_EQ(CoroutineManager::FindCoroutineScript(T::CheckDragonQueue), nullptr);
  CoroutineManager::DestroyCoroutine(T::CheckDragonQueue);  // nothing live to destroy: harmless
  CoroutineScript& rebuilt = CoroutineManager::GetCoroutineScript(T::CheckDragonQueue);
  EXPECT_FALSE(rebuilt.destroyed());
  EXPECT_EQ(CoroutineManager::FindCoroutineScript(T::CheckDragonQueue), &rebuilt);
}

TEST_F(CoroutineManagerTest, DestroyingSeveralChannelsOrAllLeavesTheParent) {
  for (T channel : {T::ResourcesLoad, T::CreateMergeItem, T::GameTimer})
    CoroutineManager::GetCoroutineScript(channel);
  // MergeTween never had a host here, so the bulk destroy must pass over a channel with nothing
  // live. CreateMergeItem is not listed and must survive.
  const std::array channels{T::ResourcesLoad, T::GameTimer, T::MergeTween};
  CoroutineManager::DestroyCoroutine(channels);
  EXPECT_EQ(CoroutineManager::FindCoroutineScript(T::ResourcesLoad), nullptr);
  EXPECT_EQ(CoroutineManager::FindCoroutineScript(T::GameTimer), nullptr);
  EXPECT_NE(CoroutineManager::FindCoroutineScript(T::CreateMergeItem), nullptr);

  CoroutineManager::DestroyAllCoroutine();
  EXPECT_EQ(CoroutineManager::FindCoroutineScript(T::CreateMergeItem), nullptr);
  GameObject* parent = CoroutineManager::TimeParent();
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->childCount(), 0);
  EXPECT_EQ(CoroutineManager::GetCoroutineScript(T::GameTimer).gameObject()->parent(), parent);
}

TEST_F(CoroutineManagerTest, LostParentIsRemadeOnlyForAChannelNeverUsed) {
  CoroutineManager::GetCoroutineScript(T::GameTimer);
  CoroutineManager::TimeParent()->Destroy();  // takes the host with it
  EXPECT_EQ(CoroutineManager::FindCoroutineScript(T::GameTimer), nullptr);

  // The channel still has its (dead) entry: its new host goes to the scene root.
  CoroutineScript& timer = CoroutineManager::GetCoroutineScript(T::GameTimer);
  EXPECT_EQ(timer.gameObject()->parent(), &engine.root());
  // Rebuilding a host for a channel that already has an entry does not bring the parent back.
  // MergeTween has no entry yet, so its first use below makes a new parent.
  EXPECT_EQ(CoroutineManager::TimeParent(), nullptr);

  CoroutineScript& merge = CoroutineManager::GetCoroutineScript(T::MergeTween);
  ASSERT_NE(CoroutineManager::TimeParent(), nullptr);
  EXPECT_EQ(merge.gameObject()->parent(), CoroutineManager::TimeParent());
}

TEST(CoroutineManagerSession, NextSessionStartsWithoutHosts) {
  {
    // This engine is destroyed at the closing brace, before the next one is built, so the two
    // sessions never overlap.
    TestEngine engine;
    CoroutineManager::GetCoroutineScript(T::GameTimer);
  }
  TestEngine engine;
  EXPECT_EQ(CoroutineManager::TimeParent(), nullptr);
  EXPECT_EQ(CoroutineManager::FindCoroutineScript(T::GameTimer), nullptr);
  CoroutineManager::GetCoroutineScript(T::GameTimer);
  EXPECT_EQ(engine.root().childCount(), 1);
}

}  // namespace
}  // namespace mergefort
