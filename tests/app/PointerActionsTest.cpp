/*
 * Tests scripted taps and drags against a running game with no scene. The fixture records each
 * pointer event with the frame count at its arrival, so a test can compare whole sequences: what
 * arrived, where and in which frame. Targets are written as text for a cell, a point or a widget
 * path, and one that cannot be used must give an error naming it and leave the record empty. Other
 * cases cover path lookup, the back key and a session that has quit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/PointerActions.h"
#include "engine/Ui.h"
#include "support/Harness.h"

namespace {

using engine::GameObject;
using engine::PointerEvent;
using engine::Vec2;
using mergefort::testing::Harness;

// The defaulted equality compares positions exactly, without a tolerance, so expected coordinates
// must match to the last bit.
struct Seen {
  PointerEvent::Kind kind;
  Vec2 position;
  int64_t frame;
  bool operator==(const Seen&) const = default;
};

// A bare game whose pointer events are recorded with the frame they arrived in.
class PointerActions : public ::testing::Test {
 protected:
  PointerActions() {
    // Both h and seen are already constructed when this body runs, so the handler can append from
    // the first event on.
    h.engine().input().AddPointerHandler([this](const PointerEvent& e) {
      seen.push_back({e.kind, e.position, h.engine().time().frameCount});
    });
  }
  // Each call creates a new parent, even for a name used before, so widgets added under one name
  // do not become siblings.
  engine::Widget* AddWidget(const char* parentName, const char* name) {
    GameObject* parent = GameObject::Create(parentName);
    auto* widget = GameObject::Create(name, parent)->AddComponent<engine::Widget>();
    widget->width = 40;
    widget->height = 20;
    return widget;
  }
  Harness h{{.scene = ""}};
  std::vector<Seen> seen;
};

TEST_F(PointerActions, TapPressesAndReleasesAtTheWidgetCentreInTwoFrames) {
  engine::Widget* button = AddWidget("MainView", "BtnShop");
  const Vec2 centre = button->ScreenRect().Center();
  // No frame has run yet, so the press lands in frame 1 and the release in frame 2.
  ASSERT_TRUE(mergefort::Tap(h.session(), "MainView/BtnShop").ok());
  EXPECT_EQ(seen, (std::vector<Seen>{{PointerEvent::Kind::Down, centre, 1},
                                     {PointerEvent::Kind::Up, centre, 2}}));
  EXPECT_FALSE(h.engine().input().GetMouseButton());
}

TEST_F(PointerActions, TapNamesWhatIsWrongWithThePath) {
  AddWidget("MainView", "BtnShop");
  GameObject::Create("Label", GameObject::Create("Plain"));
  // Deactivates the parent, not the button: the tap must notice that an object is inactive through
  // its ancestors.
  AddWidget("Hidden", "Btn")->gameObject()->parent()->SetActive(false);
  const struct {
    const char* path;
    const char* error;
  } cases[] = {{"MainView/BtnNone", "no object at \"MainView/BtnNone\""},
               {"", "no object at \"\""},
               {"Hidden/Btn", "\"Hidden/Btn\" is not active"},
               {"Plain/Label", "\"Plain/Label\" has no widget"}};
  for (const auto& c : cases) {
    mergefort::Status s = mergefort::Tap(h.session(), c.path);
    ASSERT_FALSE(s.ok()) << c.path;
    EXPECT_EQ(s.error(), c.error);
  }
  // The record is not cleared between cases, so this one check covers all four failed taps.
  EXPECT_TRUE(seen.empty());
}

TEST(PointerActionsAfterQuit, SayTheGameHasEndedInsteadOfReachingIntoIt) {
  Harness h{{.scene = ""}};
  h.session().Quit();
  ASSERT_TRUE(h.session().ended());
  // Neither this widget nor the cells below exist in the bare game, yet the error must be about
  // the ended game: that check has to come before any target is looked up.
  const mergefort::Status tap = mergefort::Tap(h.session(), "MainView/BtnShop");
  const mergefort::Status drag =
      mergefort::Drag(h.session(), mergefort::CellTarget{0}, mergefort::CellTarget{1});
  for (const mergefort::Status& s : {tap, drag}) {
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error(), "the game has ended");
  }
}

TEST(FindByPath, LooksUpTheFirstNameBreadthFirstPreferringActiveObjects) {
  Harness h({.scene = ""});
  GameObject* game = GameObject::Create("Game");
  GameObject* uiRoot = GameObject::Create("UI Root", game);
  GameObject* closed = GameObject::Create("MainView", GameObject::Create("Pool", game));
  GameObject::Create("BtnShop", closed);
  closed->SetActive(false);
  GameObject* view = GameObject::Create("MainView", uiRoot);
  GameObject* button = GameObject::Create("BtnShop", view);
  engine::GameObject& root = h.engine().root();
  EXPECT_EQ(mergefort::FindByPath(root, "MainView/BtnShop"), button);
  EXPECT_EQ(mergefort::FindByPath(root, "Game/UI Root/MainView/BtnShop"), button);
  // The first name may lie at any depth: this object is a child of Game, and the path does not
  // have to say so.
  EXPECT_EQ(mergefort::FindByPath(root, "UI Root"), uiRoot);
  EXPECT_EQ(mergefort::FindByPath(root, "Pool/MainView"), closed);  // inactive, but the only one
  // The first name is found but has no such child; a partial match must give null, not the last
  // object reached.
  EXPECT_EQ(mergefort::FindByPath(root, "BtnShop/Nothing"), nullptr);
  EXPECT_EQ(mergefort::FindByPath(root, ""), nullptr);
}

TEST_F(PointerActions, DragPressesMovesEightTimesAndReleasesOnePerFrame) {
  auto from = mergefort::ParsePointerTarget("100,200");
  auto to = mergefort::ParsePointerTarget("180,120");
  ASSERT_TRUE(from.ok() && to.ok());
  ASSERT_TRUE(mergefort::Drag(h.session(), from.value(), to.value()).ok());
  std::vector<Seen> expected{{PointerEvent::Kind::Down, {100, 200}, 1}};
  // The drag covers (80, -80) in eight equal moves of (10, -10), one per frame after the press.
  // Move 1 is at (110, 190) in frame 2 and move 8 at (180, 120) in frame 9, so the release in
  // frame 10 happens where the pointer already is.
  for (int i = 1; i <= mergefort::kDragMoves; ++i)
    expected.push_back({PointerEvent::Kind::Move, {100.0f + 10 * i, 200.0f - 10 * i}, i + 1});
  expected.push_back({PointerEvent::Kind::Up, {180, 120}, mergefort::kDragMoves + 2});
  EXPECT_EQ(seen, expected);
}

TEST_F(PointerActions, DragToAWidgetEndsOnItsCentre) {
  const Vec2 centre = AddWidget("MainView", "BtnSell")->ScreenRect().Center();
  auto from = mergefort::ParsePointerTarget("0,0");
  auto to = mergefort::ParsePointerTarget("MainView/BtnSell");
  ASSERT_TRUE(mergefort::Drag(h.session(), from.value(), to.value()).ok());
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), (Seen{PointerEvent::Kind::Up, centre, mergefort::kDragMoves + 2}));
}

TEST_F(PointerActions, ADragWithAnUnresolvableEndDoesNotTouchTheScreen) {
  auto from = mergefort::ParsePointerTarget("10,10");
  auto to = mergefort::ParsePointerTarget("cell:4");
  // The start is a valid point and only the end fails, so both ends must be resolved before the
  // press; otherwise a Down with no Up would be left behind.
  mergefort::Status s = mergefort::Drag(h.session(), from.value(), to.value());
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.error(), "cell:4: there is no board (the main screen has not built it)");
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(h.engine().time().frameCount, 0);
}

// Notes, in its frame, whether the back key went down.
class KeyProbe : public engine::Component {
 public:
  void Update() override {
    // Adds one entry per update, so an entry's index tells which frame it belongs to.
    frames.push_back(engine::Engine::Get().input().GetKeyDown(engine::Key::Escape));
  }
  std::vector<bool> frames;
};

TEST_F(PointerActions, TheBackKeyIsDownForOneFrame) {
  auto* probe = GameObject::Create("probe")->AddComponent<KeyProbe>();
  h.Step();
  // Key runs a frame of its own: with the two Step calls around it the probe holds three entries,
  // and only the middle one sees the key down.
  h.Key(engine::Key::Escape);
  h.Step();
  EXPECT_EQ(probe->frames, (std::vector<bool>{false, true, false}));
}

TEST(PointerTarget, ReadsCellsPointsAndPaths) {
  using mergefort::CellTarget;
  using mergefort::PathTarget;
  // The point cases show that signs, fractions and exponents are read: "-5.5,1e2" becomes (-5.5,
  // 100).
  const struct {
    const char* text;
    mergefort::PointerTarget target;
  } cases[] = {
      {"cell:0", CellTarget{0}},
      {"cell:12", CellTarget{12}},
      {"270,480", Vec2{270, 480}},
      {"-5.5,1e2", Vec2{-5.5f, 100}},
      {"MainView/Btn", PathTarget{"MainView/Btn"}},
      {"UI Root/A,B", PathTarget{"UI Root/A,B"}},  // a comma without numbers is part of a name
  };
  for (const auto& c : cases) {
    auto parsed = mergefort::ParsePointerTarget(c.text);
    ASSERT_TRUE(parsed.ok()) << c.text;
    EXPECT_EQ(parsed.value(), c.target) << c.text;
  }
  // The prefix "cell:" commits the text to being a cell, so "cell:two" is refused and does not
  // fall back to a path of that name.
  for (const char* bad : {"cell:", "cell:-2", "cell:two", ""})
    EXPECT_FALSE(mergefort::ParsePointerTarget(bad).ok()) << bad;
}

}  // namespace
