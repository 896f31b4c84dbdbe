/*
 * Checks what the state dump holds after known actions: active label texts, a chosen subset of
 * sections, and the calls made to audio and analytics. Each test starts its own harness, acts on
 * the engine and then reads the resulting JSON.
 */
#include <gtest/gtest.h>

#include "analytics/AnalyticsEvent.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "support/Harness.h"

namespace mergefort {
namespace {

using testing::Harness;

TEST(DumpSections, UiListsTheTextOfActiveLabelsOnly) {
  Harness h;
  engine::GameObject* view = engine::GameObject::Create("View");
  engine::GameObject::Create("lblGold", view)->AddComponent<engine::Label>()->text = "1.5K";
  engine::GameObject* hidden = engine::GameObject::Create("lblHidden", view);
  hidden->AddComponent<engine::Label>()->text = "secret";
  // The label keeps its text, so being inactive is the only reason it can be left out.
  hidden->SetActive(false);
  h.Step();

  nlohmann::json dump = h.Dump(/*ui=*/true);
  EXPECT_EQ(dump["ui"]["View/lblGold"], "1.5K");
  EXPECT_FALSE(dump["ui"].contains("View/lblHidden"));
  EXPECT_FALSE(h.Dump()["ui"].is_object()) << "labels are shown only with --ui";
}

TEST(DumpSections, OnlyTheNamedSectionsWhenAsked) {
  Harness h;
  h.Step();
  // The unknown name "nosuch" is skipped without an error, which leaves two sections.
  const nlohmann::json some = DumpState(h.session(), {false, {"time", "profile", "nosuch"}});
  ASSERT_TRUE(some.is_object());
  EXPECT_EQ(some.size(), 2u) << some.dump();
  EXPECT_TRUE(some.contains("time"));
  EXPECT_TRUE(some.contains("profile"));
  EXPECT_FALSE(DumpState(h.session(), {false, {"ui"}}).contains("ui")) << "ui needs --ui";
  EXPECT_GT(DumpState(h.session()).size(), 10u) << "no list: every section";
}

// The exact counts also need the harness to play no sound and send no event while starting.
TEST(DumpSections, SoundsAndAnalyticsListEveryCallInOrder) {
  Harness h;
  engine::Audio& audio = h.engine().audio();
  engine::AudioChannel* channel = audio.CreateChannel();
  channel->SetClip(audio.LoadClip("click_Btn"));
  channel->Play();
  AnalyticsEvent::SendEventByID("Box_Show");
  AnalyticsEvent::SendEventByID("Player_Level", "2");

  nlohmann::json dump = h.Dump();
  ASSERT_EQ(dump["sounds"].size(), 1u);
  EXPECT_EQ(dump["sounds"][0]["name"], "click_Btn");
  ASSERT_EQ(dump["analytics"].size(), 2u);
  EXPECT_EQ(dump["analytics"][0]["name"], "Box_Show");
  // An event sent without a value has no such key, rather than an empty one.
  EXPECT_FALSE(dump["analytics"][0].contains("value"));
  EXPECT_EQ(dump["analytics"][1]["value"], "2");
}

}  // namespace
}  // namespace mergefort
