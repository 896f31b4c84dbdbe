/*
 * Builds small scenes of panels and widgets in a test engine, sends them pointer events, and
 * checks what is hit, clicked, scrolled, laid out and drawn, and what fields are read from JSON.
 * UiTest supplies the engine and the helpers; ScrollViewTest and PageStripTest extend it with a
 * ready scene built in SetUp, and UiFieldsTest with a loader. Positions given to widgets are their
 * centres, and y grows downwards. Tests with a table of cases that change the scene make a second
 * engine for each case, so that nothing carries over from one to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Grid.h"
#include "engine/Label.h"
#include "engine/Panel.h"
#include "engine/Resources.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Toggle.h"
#include "engine/Ui.h"
#include "support/TestEngine.h"
#include "support/UiInput.h"

namespace {

using mergefort::testing::ExpectErrors;

using mergefort::testing::TestEngine;

using engine::Button;
using engine::Engine;
using engine::GameObject;
using engine::Panel;
using engine::Rect;
using engine::Vec2;
using engine::Widget;
using mergefort::testing::AddWidget;

class UiTest : public ::testing::Test {
 protected:
  TestEngine engine;

  // Returns the object rather than the panel, since callers use it as the parent for widgets. The
  // panel's depth counts against all other panels, even when `parent` has a panel of its own.
  GameObject* PanelObject(const std::string& name, int depth, int renderQueue = 3000,
                          GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    Panel* p = o->AddComponent<Panel>();
    p->depth = depth;
    p->renderQueue = renderQueue;
    return o;
  }
  Button* CountingButton(const std::string& name, GameObject* parent, Vec2 at, int* clicks) {
    Button* b = AddWidget<Button>(name, parent, at, 100, 60);
    // The handler keeps the pointer, so the counter must live for as long as the button can be
    // clicked.
    b->onClick.push_back([clicks] { ++*clicks; });
    return b;
  }
};

TEST_F(UiTest, ScreenRectIsCentredOnTheWorldPositionAndScaledWithTheParents) {
  GameObject* view = GameObject::Create("View");
  view->transform().SetLocalPosition({100, 200, 0});
  GameObject* content = GameObject::Create("Content", view);
  content->transform().SetLocalPosition({10, -20, 0});
  Widget* plain = AddWidget<Widget>("plain", content, {5, 5}, 50, 30);
  // The centre is the sum of the positions, (100 + 10 + 5, 200 - 20 + 5) = (115, 185). Taking off
  // half of 50 x 30 gives the corner (90, 170).
  EXPECT_EQ(plain->ScreenRect(), (Rect{90, 170, 50, 30}));

  content->transform().SetLocalScale({2, 2, 1});  // an opening view mid-animation
  // The scale of the content acts on the child's offset as well as its size: the centre moves to
  // (110 + 2 * 5, 180 + 2 * 5) = (120, 190), the size doubles to 100 x 60, and the corner is (70,
  // 160).
  EXPECT_EQ(plain->ScreenRect(), (Rect{70, 160, 100, 60}));
  EXPECT_TRUE(plain->ScreenRect().Contains({119, 189}));
}

// Two overlapping touchable widgets, A before B in the hierarchy, each with its own panel (or
// both in one panel, or with none); which one the ray cast picks.
struct OrderCase {
  const char* name;
  std::optional<int> panelA, panelB;  // depth of each one's panel; none: no panel
  // Used only by a side that has a panel; without one there is nothing to hold a queue.
  int queueA, queueB;
  // When set, panelB and queueB are not read, and the two widgets are siblings.
  bool onePanel;  // both under one panel of depth panelA
  int depthA, depthB;
  // 'A' or 'B', the widget expected where both overlap.
  char topmost;
};

TEST_F(UiTest, RaycastTopmostOrdersByPanelDepthThenQueueThenWidgetDepthThenHierarchy) {
  // In each row the keys before the one named are equal, or the named one is set against a later
  // key that points the other way. On a full tie the later widget wins, since it is drawn over the
  // earlier one. No panel counts as depth 0, so a panel of -1 lies beneath it.
  const OrderCase cases[] = {
      {"panel depth beats hierarchy order", 10, 5, 3000, 3000, false, 0, 0, 'A'},
      {"higher panel later", 5, 10, 3000, 3000, false, 0, 0, 'B'},
      {"panel depth beats widget depth", 10, 5, 3000, 3000, false, 0, 9, 'A'},
      {"render queue breaks a panel depth tie", 5, 5, 3100, 3000, false, 0, 0, 'A'},
      {"widget depth within one panel", 5, std::nullopt, 3000, 3000, true, 2, 1, 'A'},
      {"hierarchy order breaks a full tie", 5, std::nullopt, 3000, 3000, true, 0, 0, 'B'},
      {"no panels sort as depth 0", std::nullopt, std::nullopt, 3000, 3000, false, 0, 0, 'B'},
      {"a panel below 0 goes under no panel", -1, std::nullopt, 3000, 3000, false, 0, 0, 'B'},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Create is not told which engine to use, yet the ray casts on `local` find the objects made
    // here, so new objects go to the engine made last and not to the fixture's.
    TestEngine local;
    // Without a depth the parent is a bare object, which leaves the widget with no panel at all;
    // the queue is then ignored.
    auto parentFor = [&](std::optional<int> depth, int queue, const char* name) -> GameObject* {
      return depth ? PanelObject(name, *depth, queue) : GameObject::Create(name);
    };
    GameObject* pa = parentFor(c.panelA, c.queueA, "PA");
    GameObject* pb = c.onePanel ? pa : parentFor(c.panelB, c.queueB, "PB");
    // A covers 60 to 140 on both axes and B covers 80 to 160, so (110, 110) lies in both, (70, 70)
    // in A alone and (300, 300) in neither.
    Widget* a = AddWidget<Widget>("A", pa, {100, 100}, 80, 80);
    Widget* b = AddWidget<Widget>("B", pb, {120, 120}, 80, 80);
    // A plain Widget is not hit unless it asks to be, unlike a Button, which is a target from the
    // start.
    a->raycastTarget = b->raycastTarget = true;
    a->depth = c.depthA;
    b->depth = c.depthB;
    EXPECT_EQ(local.ui().RaycastTopmost({110, 110}), c.topmost == 'A' ? a : b);
    EXPECT_EQ(local.ui().RaycastTopmost({70, 70}), a);  // only A there
    EXPECT_EQ(local.ui().RaycastTopmost({300, 300}), nullptr);
  }
}

TEST_F(UiTest, AWidgetBelongsToItsNearestPanelWhoseDepthIsAbsolute) {
  GameObject* view = PanelObject("View", 100);
  GameObject* inner = PanelObject("Inner", 5, 3000, view);
  Widget* deep = AddWidget<Widget>("deep", inner, {100, 100}, 80, 80);
  GameObject* dialog = PanelObject("Dialog", 50);
  Widget* middle = AddWidget<Widget>("middle", dialog, {100, 100}, 80, 80);
  Widget* onView = AddWidget<Widget>("onView", view, {100, 100}, 80, 80);
  deep->raycastTarget = middle->raycastTarget = onView->raycastTarget = true;
  EXPECT_EQ(deep->panel(), inner->GetComponent<Panel>());
  EXPECT_EQ(engine.ui().RaycastTopmost({100, 100}), onView);  // 100 > 50 > 5
  // With the view's own widget out of the way, 50 beats 5. If the inner panel's depth were added
  // to its parent's, `deep` would count as 105 and win both times.
  onView->SetEnabled(false);
  EXPECT_EQ(engine.ui().RaycastTopmost({100, 100}), middle);
}

TEST_F(UiTest, WidgetsThatCannotTakeTheTouchLetItThroughToTheOneBelow) {
  struct Case {
    const char* name;
    // Puts the upper widget out of reach in one way; it gets the widget and finds the object or
    // parent from there.
    std::function<void(Widget& top)> spoil;
  };
  const Case cases[] = {
      {"object inactive", [](Widget& w) { w.gameObject()->SetActive(false); }},
      {"parent inactive", [](Widget& w) { w.gameObject()->parent()->SetActive(false); }},
      {"component disabled", [](Widget& w) { w.SetEnabled(false); }},
      {"not a raycast target", [](Widget& w) { w.raycastTarget = false; }},
      {"destroyed", [](Widget& w) { w.gameObject()->Destroy(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestEngine local;
    GameObject* low = PanelObject("Low", 1);
    Button* below = AddWidget<Button>("below", low, {200, 200}, 100, 100);
    GameObject* high = PanelObject("High", 9);
    Button* top = AddWidget<Button>("top", high, {200, 200}, 100, 100);
    // Makes sure the upper button really covers the lower one, or the check after `spoil` would
    // pass without meaning anything.
    ASSERT_EQ(local.ui().RaycastTopmost({200, 200}), top);
    // No step follows, so the very next ray cast must already see the change, even for a destroyed
    // object.
    c.spoil(*top);
    EXPECT_EQ(local.ui().RaycastTopmost({200, 200}), below);
  }
}

TEST_F(UiTest, AButtonIsClickedOnlyWhenPressAndReleaseBothLandOnIt) {
  using Kind = engine::PointerEvent::Kind;
  // The 100 x 60 button is centred on `on` and covers x 220 to 320 and y 450 to 510; `off` is well
  // outside.
  const Vec2 on{270, 480}, off{50, 50};
  struct Case {
    const char* name;
    std::vector<std::pair<Kind, Vec2>> events;
    std::function<void(Engine&, Button&)> setup;
    int clicks;
    // Runs straight after each Down event. The default lets the rows that do not need it leave it
    // out.
    std::function<void(Button&)> afterPress = nullptr;
  };
  // The press decides which button may be clicked and the release decides whether it is, so
  // sliding off and back still counts while arriving from elsewhere does not. A button hidden at
  // the moment of release gets no click.
  const Case cases[] = {
      {"press and release on it", {{Kind::Down, on}, {Kind::Up, on}}, nullptr, 1},
      {"released elsewhere", {{Kind::Down, on}, {Kind::Move, off}, {Kind::Up, off}}, nullptr, 0},
      {"pressed elsewhere", {{Kind::Down, off}, {Kind::Move, on}, {Kind::Up, on}}, nullptr, 0},
      {"slid off and back",
       {{Kind::Down, on}, {Kind::Move, off}, {Kind::Move, on}, {Kind::Up, on}},
       nullptr,
       1},
      {"two taps",
       {{Kind::Down, on}, {Kind::Up, on}, {Kind::Down, on}, {Kind::Up, on}},
       nullptr,
       2},
      {"disabled button",
       {{Kind::Down, on}, {Kind::Up, on}},
       [](Engine&, Button& b) { b.isEnabled = false; },
       0},
      {"touch input switched off",
       {{Kind::Down, on}, {Kind::Up, on}},
       [](Engine& e, Button&) { e.input().SetEnabled(false); },
       0},
      {"hidden between press and release",
       {{Kind::Down, on}, {Kind::Up, on}},
       nullptr,
       0,
       [](Button& b) { b.gameObject()->SetActive(false); }},
      {"shown again before the release",
       {{Kind::Down, on}, {Kind::Up, on}},
       nullptr,
       1,
       [](Button& b) {
         // Nothing is sent between hiding and showing, and the press survives: what counts is the
         // state at the release.
         b.gameObject()->SetActive(false);
         b.gameObject()->SetActive(true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestEngine local;
    int clicks = 0;
    Button* b = CountingButton("btn", nullptr, on, &clicks);
    if (c.setup)
      c.setup(local, *b);
    for (const auto& [kind, at] : c.events) {
      mergefort::testing::Pointer(local, kind, at);
      if (kind == Kind::Down && c.afterPress)
        c.afterPress(*b);
    }
    EXPECT_EQ(clicks, c.clicks);
    // Holds for every row, so no sequence may leave a button looking pressed, not even one that
    // was hidden or released elsewhere.
    EXPECT_FALSE(b->pressed());
  }
}

TEST_F(UiTest, ThePressedLookFollowsTheFingerUntilRelease) {
  int clicks = 0;
  Button* b = CountingButton("btn", nullptr, {270, 480}, &clicks);
  mergefort::testing::Down(engine, {270, 480});
  EXPECT_TRUE(b->pressed());
  EXPECT_EQ(engine.ui().pressedWidget(), b);
  // Off the button only the look goes away; the press is still remembered, which is why coming
  // back to (280, 490) lights it up again and the release clicks.
  mergefort::testing::Move(engine, {10, 10});
  EXPECT_FALSE(b->pressed());
  mergefort::testing::Move(engine, {280, 490});
  EXPECT_TRUE(b->pressed());
  mergefort::testing::Up(engine, {280, 490});
  EXPECT_FALSE(b->pressed());
  EXPECT_EQ(engine.ui().pressedWidget(), nullptr);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, AClickHandlerMayDestroyItsOwnViewAndAddHandlers) {
  GameObject* view = PanelObject("View", 110);
  Button* close = AddWidget<Button>("btnClose", view, {270, 480}, 100, 60);
  int later = 0;
  // The first handler changes the very list being run and then destroys the view that owns it.
  // Running over a copy keeps the loop valid through both.
  close->onClick.push_back([&] {
    close->onClick.push_back([&] { ++later; });  // takes effect from the next click
    view->Destroy();
  });
  close->onClick.push_back([&] { ++later; });  // still runs: handlers run over a copy
  mergefort::testing::Tap(engine, {270, 480});
  // The 1 comes from the second handler. A 2 would mean the newly added handler ran in the same
  // click, and a 0 that Destroy had cut the click short.
  EXPECT_EQ(later, 1);
  EXPECT_EQ(engine.ui().RaycastTopmost({270, 480}), nullptr);
}

TEST_F(UiTest, TogglesFlipAndGroupsKeepExactlyOneOn) {
  using engine::Toggle;
  // Left without a group, so a second tap switches it off again; a member of a group refuses that,
  // as the last tap of this test shows.
  Toggle* single = AddWidget<Toggle>("single", nullptr, {100, 100}, 50, 50);
  std::vector<bool> changes;
  single->onChange.push_back([&](bool v) { changes.push_back(v); });
  mergefort::testing::Tap(engine, {100, 100});
  mergefort::testing::Tap(engine, {100, 100});
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));

  Toggle* a = AddWidget<Toggle>("a", nullptr, {100, 300}, 50, 50);
  Toggle* b = AddWidget<Toggle>("b", nullptr, {200, 300}, 50, 50);
  GameObject* hidden = GameObject::Create("hiddenPage");
  Toggle* c = AddWidget<Toggle>("c", hidden, {300, 300}, 50, 50);
  a->group = b->group = c->group = 1;
  // Switched on before its page is hidden, so the group's one active choice sits on an inactive
  // object when `a` is tapped.
  c->SetValue(true);
  hidden->SetActive(false);
  mergefort::testing::Tap(engine, {100, 300});
  EXPECT_TRUE(a->value());
  EXPECT_FALSE(c->value());  // hidden members of the group count too
  mergefort::testing::Tap(engine, {200, 300});
  EXPECT_FALSE(a->value());
  EXPECT_TRUE(b->value());
  mergefort::testing::Tap(engine, {200, 300});  // the one that is on stays on
  EXPECT_TRUE(b->value());
}

TEST_F(UiTest, AToggleShowsItsCheckmarkWhileOn) {
  using engine::Toggle;
  Toggle* t = AddWidget<Toggle>("toggle", nullptr, {100, 100}, 50, 50);
  GameObject* mark = GameObject::Create("Checkmark", t->gameObject());
  // The mark is looked up by its object's name. It is set before the first step because Start is
  // what first applies the value, hiding the mark while the toggle is off.
  t->checkmark = "Checkmark";
  engine.Steps(1);  // Start shows the stored value
  EXPECT_FALSE(mark->activeSelf());
  mergefort::testing::Tap(engine, {100, 100});
  EXPECT_TRUE(mark->activeSelf());
}

TEST_F(UiTest, GridPlacesActiveChildrenInCells) {
  using engine::Grid;
  struct Case {
    const char* name;
    Grid::Arrangement arrangement;
    // How many cells go in a row, or in a column when vertical, before a new one starts; 0 means
    // no limit.
    int maxPerLine;
    Grid::Pivot pivot;
    std::vector<Vec2> expected;  // of the four active children
  };
  using A = Grid::Arrangement;
  using P = Grid::Pivot;
  // With TopLeft the first cell is at the origin and the others follow in steps of 100 x 50.
  // Center moves the block by half its span: three columns and two rows span 200 x 50 between the
  // outer cells' centres, so all shift by (-100, -25), and the fourth child goes from (0, 50) to
  // (-100, 25).
  const Case cases[] = {
      {"rows of two", A::Horizontal, 2, P::TopLeft, {{0, 0}, {100, 0}, {0, 50}, {100, 50}}},
      {"one line", A::Horizontal, 0, P::TopLeft, {{0, 0}, {100, 0}, {200, 0}, {300, 0}}},
      {"columns of three", A::Vertical, 3, P::TopLeft, {{0, 0}, {0, 50}, {0, 100}, {100, 0}}},
      {"centred rows of three",
       A::Horizontal,
       3,
       P::Center,
       {{-100, -25}, {0, -25}, {100, -25}, {-100, 25}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestEngine local;
    GameObject* o = GameObject::Create("grid");
    Grid* grid = o->AddComponent<Grid>();
    grid->cellWidth = 100;
    grid->cellHeight = 50;
    grid->maxPerLine = c.maxPerLine;
    grid->arrangement = c.arrangement;
    grid->pivot = c.pivot;
    std::vector<GameObject*> active;
    for (int i = 0; i < 5; ++i) {
      GameObject* child = GameObject::Create("item" + std::to_string(i), o);
      // A place no cell could have, so a child that was not moved would show. The depth of -3 must
      // come through, as the grid sets only x and y.
      child->transform().SetLocalPosition({999, 999, -3});
      if (i == 1) {
        // The second of the five is hidden, so a grid that counted it would leave a gap and push
        // the later ones on by a cell.
        child->SetActive(false);  // takes no cell
      } else {
        active.push_back(child);
      }
    }
    grid->Reposition();
    for (size_t i = 0; i < active.size(); ++i) {
      const engine::Vec3 p = active[i]->transform().localPosition();
      EXPECT_EQ((Vec2{p.x, p.y}), c.expected[i]) << "child " << i;
      EXPECT_EQ(p.z, -3);
    }
  }
}

// A vertical list: a 200 x 200 window centred at (270, 480) over a column of five 100 x 100
// buttons, 100 apart, the first filling the window's top half.
class ScrollViewTest : public UiTest {
 protected:
  // The window covers x 170 to 370 and y 380 to 580. Item i starts with its centre at y = 480 - 50
  // + 100 * i, so items 0 and 1 fill the window and item 2 begins at its lower edge. The items end
  // at y = 880, so the content can move up by at most 300.
  void SetUp() override {
    scroll = AddWidget<engine::ScrollView>("List", nullptr, {270, 480}, 200, 200);
    GameObject* column = GameObject::Create("Column", scroll->gameObject());
    column->transform().SetLocalPosition({0, -50, 0});
    for (int i = 0; i < 5; ++i) {
      items.push_back(AddWidget<Button>("item" + std::to_string(i), column,
                                        {0, 100.0f * static_cast<float>(i)}, 100, 100));
      // Takes `i` by value, so each button records its own index.
      items.back()->onClick.push_back([this, i] { clicked.push_back(i); });
    }
  }
  engine::ScrollView* scroll = nullptr;
  std::vector<Button*> items;
  std::vector<int> clicked;
};

TEST_F(ScrollViewTest, WidgetsOutsideTheWindowAreNotHit) {
  EXPECT_EQ(engine.ui().RaycastTopmost({270, 430}), items[0]);
  EXPECT_EQ(engine.ui().RaycastTopmost({270, 530}), items[1]);
  EXPECT_EQ(engine.ui().RaycastTopmost({270, 630}), nullptr);  // item 2, below the window
  // A tap must respect the window just as the ray cast does, or hidden rows could be clicked.
  mergefort::testing::Tap(engine, {270, 630});
  EXPECT_TRUE(clicked.empty());
}

TEST_F(ScrollViewTest, CenterOnBringsAChildToTheMiddleAlongTheScrollAxis) {
  // Off-centre sideways: stays so.
  engine::Transform& third = items[3]->transform();
  third.SetLocalPosition({40, third.localPosition().y, third.localPosition().z});
  ASSERT_TRUE(scroll->CenterOn(*items[3]->gameObject()));
  // Item 3 starts at y = 730, so the offset becomes 480 - 730 = -250. Only y changes because the
  // list scrolls vertically, and the item keeps its x of 270 + 40 = 310.
  EXPECT_EQ(items[3]->ScreenRect().Center(), (Vec2{310, 480}));
  EXPECT_EQ(scroll->contentOffset(), (Vec2{0, -250}));
  EXPECT_EQ(engine.ui().RaycastTopmost({310, 480}), items[3]);
  // Item 2 now spans y 330 to 430, partly above the window, and can be hit in the part from 380
  // down.
  EXPECT_EQ(engine.ui().RaycastTopmost({270, 400}), items[2]);

  GameObject* stranger = GameObject::Create("stranger");
  // An object outside the list is refused, and the offset stays as it was.
  EXPECT_FALSE(scroll->CenterOn(*stranger));
  EXPECT_EQ(scroll->contentOffset(), (Vec2{0, -250}));
}

TEST_F(ScrollViewTest, DraggingTheContentScrollsWithinItsBoundsInsteadOfClicking) {
  mergefort::testing::Down(engine, {270, 530});
  mergefort::testing::Move(engine, {270, 480});
  mergefort::testing::Move(engine, {270, 430});
  mergefort::testing::Up(engine, {270, 430});
  // The release at y = 430 lands on item 1 itself, which has moved 100 up along with the finger.
  // So it is the drag that cancels the click, not the place of the release.
  EXPECT_TRUE(clicked.empty());
  EXPECT_FALSE(items[1]->pressed());
  EXPECT_EQ(scroll->contentOffset(), (Vec2{0, -100}));
  EXPECT_EQ(engine.ui().RaycastTopmost({270, 530}), items[2]);

  // Dragging down past the top of the list stops with the first item at the window's top.
  mergefort::testing::Down(engine, {270, 430});
  // A move of 300 down from an offset of -100 would give +200; the offset stops at 0.
  mergefort::testing::Move(engine, {270, 730});
  mergefort::testing::Up(engine, {270, 730});
  EXPECT_EQ(scroll->contentOffset(), (Vec2{0, 0}));

  // A small wobble is still a click.
  mergefort::testing::Down(engine, {270, 430});
  mergefort::testing::Move(engine, {272, 433});
  mergefort::testing::Up(engine, {272, 433});
  // Moving by 2 and 3 units is not taken for a drag. The list holds a single entry, so the two
  // drags before it clicked nothing.
  EXPECT_EQ(clicked, (std::vector<int>{0}));
}

// A strip of three 200-wide pages in a 200 x 200 window centred at (270, 480), each page a
// vertical list that scrolls on its own.
class PageStripTest : public UiTest {
 protected:
  // Page centres start at x = 270, 470 and 670, so page n is in the middle at an offset of -200 *
  // n. Each page carries a vertical list as large as itself, so every touch starts on a list
  // inside the strip and one of the two has to take the drag.
  void SetUp() override {
    strip = AddWidget<engine::ScrollView>("Strip", nullptr, {270, 480}, 200, 200);
    strip->movement = engine::ScrollView::Movement::Horizontal;
    strip->centerOnChild = true;
    // Records the pages by name in the order they are chosen.
    strip->onCenter.push_back([this](GameObject& page) { centred.push_back(page.name()); });
    for (int i = 0; i < 3; ++i) {
      Widget* page = AddWidget<Widget>("page" + std::to_string(i), strip->gameObject(),
                                       {200.0f * i, 0}, 200, 200);
      page->raycastTarget = true;
      lists.push_back(AddWidget<engine::ScrollView>("list", page->gameObject(), {0, 0}, 200, 200));
      // Twice as high as its list, which leaves room to scroll by 100 either way.
      AddWidget<Button>("row", lists.back()->gameObject(), {0, 0}, 200, 400);
    }
  }
  void Swipe(float fromX, float toX, float y = 480) {
    mergefort::testing::Down(engine, {fromX, y});
    // Four equal moves, as a finger would make, rather than one jump; from 330 to 200 they are
    // 32.5 apart. The height stays fixed, so only sideways drags come from here.
    for (int step = 1; step <= 4; ++step)
      mergefort::testing::Move(engine, {fromX + (toX - fromX) * step / 4, y});
    mergefort::testing::Up(engine, {toX, y});
  }
  engine::ScrollView* strip = nullptr;
  std::vector<engine::ScrollView*> lists;
  std::vector<std::string> centred;
};

TEST_F(PageStripTest, ASidewaysSwipeOverAListTurnsThePageAndGlidesToTheNearestOne) {
  Swipe(330, 200);  // past half a page to the left, starting on the first page's list
  EXPECT_EQ(lists[0]->contentOffset(), (Vec2{0, 0})) << "the list only scrolls up and down";
  // The swipe moves the strip by -130, leaving page 0 at x = 140 and page 1 at 340. The middle is
  // 270, so page 1 is nearer, 70 against 130. The handler hears of it at the release, while the
  // glide is still under way.
  EXPECT_EQ(centred, (std::vector<std::string>{"page1"}));
  EXPECT_TRUE(strip->gliding());
  engine.Steps(30);
  EXPECT_FALSE(strip->gliding());
  EXPECT_EQ(strip->contentOffset(), (Vec2{-200, 0}));

  Swipe(270, 230);  // less than half a page: back to the same one
  // Forty units leave page 1 nearest, 40 away against 160 for page 2. The handler is called even
  // though the page has not changed.
  EXPECT_EQ(centred, (std::vector<std::string>{"page1", "page1"}));
  engine.Steps(30);
  EXPECT_EQ(strip->contentOffset(), (Vec2{-200, 0}));

  Swipe(270, 270, 560);  // an up-and-down swipe scrolls the page's own list
  // Swipe keeps y constant, so the vertical drag is sent by hand. It moves 60 up over the second
  // page, which is the one in the window, so the second list takes it and the strip stays still.
  mergefort::testing::Down(engine, {270, 560});
  mergefort::testing::Move(engine, {270, 500});
  mergefort::testing::Up(engine, {270, 500});
  EXPECT_EQ(lists[1]->contentOffset(), (Vec2{0, -60}));
  EXPECT_EQ(strip->contentOffset(), (Vec2{-200, 0}));
}

TEST_F(PageStripTest, AHandlerCanSendTheGlideBackAndHiddenPagesAreNeverCentred) {
  strip->onCenter.push_back([this](GameObject&) {
    // Called from inside the notice about another page, this glide must replace the one the swipe
    // chose, so the strip ends at page 0.
    strip->GlideTo(*strip->gameObject()->GetChild(0));  // refuse every other page
  });
  strip->gameObject()->GetChild(2)->SetActive(false);
  Swipe(330, 200);
  engine.Steps(30);
  EXPECT_EQ(strip->contentOffset(), (Vec2{0, 0}));
  // The glide takes as long at any frame rate: by the first 1/10 s it has covered the same share.
  strip->GlideTo(*strip->gameObject()->GetChild(1));
  engine.Step(0.1f);
  // Where one long frame of 0.1 s gets to; the same time in four short frames must reach the same
  // place, give or take half a unit. A glide covering a fixed share per frame would get further in
  // four.
  const float oneStep = strip->contentOffset().x;
  // Jumps back without gliding, so both measurements start from page 0.
  strip->CenterOn(*strip->gameObject()->GetChild(0));
  strip->GlideTo(*strip->gameObject()->GetChild(1));
  for (int i = 0; i < 4; ++i)
    engine.Step(0.025f);
  EXPECT_NEAR(strip->contentOffset().x, oneStep, 0.5f);
  // From the second page a swipe towards the hidden third finds only the second.
  strip->CenterOn(*strip->gameObject()->GetChild(1));
  // Drops the names recorded by the first swipe, so that only the next one is checked.
  centred.clear();
  // A full move of 180 would put the third page at x = 290, only 20 from the middle, so it would
  // be chosen if hidden pages were counted.
  Swipe(330, 150);
  EXPECT_EQ(centred, (std::vector<std::string>{"page1"}));
}

TEST_F(UiTest, AlphaMultipliesDownTheTreeAndDrawOrderMatchesTheRayCast) {
  GameObject* view = PanelObject("View", 20);
  view->GetComponent<Panel>()->alpha = 0.5f;
  // Has no size, yet it still takes its place in the draw order and passes its alpha on to its
  // children.
  Widget* content = AddWidget<Widget>("Content", view, {270, 480}, 0, 0);
  content->SetAlpha(0.5f);
  engine::Sprite* icon = AddWidget<engine::Sprite>("icon", content->gameObject(), {0, 0}, 50, 50);
  icon->SetAlpha(0.8f);
  GameObject* under = PanelObject("Under", 10);
  engine::Label* label = AddWidget<engine::Label>("label", under, {270, 480}, 50, 50);
  // The panel, the content and the icon each take their share: 0.5 * 0.5 * 0.8 = 0.2.
  EXPECT_FLOAT_EQ(icon->finalAlpha(), 0.2f);

  const std::vector<engine::UiDrawItem> order = engine.ui().DrawOrder();
  // Back to front: the label on the panel of depth 10, then the two widgets on the panel of depth
  // 20, parent before child. The bare panel objects are not widgets and give no entries.
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0].widget, label);
  EXPECT_EQ(order[1].widget, content);
  EXPECT_EQ(order[2].widget, icon);
  EXPECT_FLOAT_EQ(order[2].alpha, icon->finalAlpha());
  EXPECT_EQ(order[2].panel, view->GetComponent<Panel>());
  icon->raycastTarget = label->raycastTarget = true;
  // The last one drawn is the one seen on top, so it must also be the one that takes the touch.
  EXPECT_EQ(engine.ui().RaycastTopmost({270, 480}), order.back().widget);
}

// The UI keeps its walk of the scene until something it sees changes. After every change a
// game makes (objects and components switched on and off, added, removed, moved about the
// hierarchy; panels, widgets and lists changing their fields), the kept walk must answer as a
// walk made afresh: the same draw order, clips and alphas, the same widget under every point.
TEST_F(UiTest, TheKeptWalkAnswersAsAFreshWalkAfterEveryChange) {
  // A fixed seed repeats the same changes on every run, so a failing step can be reached again.
  std::mt19937 random(11);
  // An index from 0 to count - 1. The count must not be 0, as that would ask for a range ending
  // below its start.
  auto pick = [&random](size_t count) {
    return static_cast<size_t>(
        std::uniform_int_distribution<int>(0, static_cast<int>(count) - 1)(random));
  };
  // One of 13 positions, 0 to 480 in steps of 40. So coarse a grid makes the 80-wide widgets
  // overlap often, which puts the ordering to work.
  auto coordinate = [&random] {
    return static_cast<float>(std::uniform_int_distribution<int>(0, 12)(random) * 40);
  };
  // References rather than plain pointers, because changes destroy objects, and their whole
  // subtrees, that are still listed here. Get then returns null.
  std::vector<engine::Ref<GameObject>> objects;
  for (int v = 0; v < 3; ++v) {
    GameObject* view = PanelObject("View" + std::to_string(v), v * 10);
    // Added at once, so that later items can be hung under this view, an earlier one, or any
    // widget made so far.
    objects.emplace_back(view);
    for (int i = 0; i < 6; ++i) {
      Widget* w = nullptr;
      if (i == 0)
        w = AddWidget<engine::ScrollView>("list", view, {270, 480}, 300, 300);
      else
        w = AddWidget<engine::Sprite>("item", objects[pick(objects.size())].Get(),
                                      {coordinate(), coordinate()}, 80, 80);
      w->raycastTarget = true;
      objects.emplace_back(w->gameObject());
    }
  }
  for (int i = 0; i < 8; ++i)
    objects.emplace_back(GameObject::Create("world"));  // no UI here

  auto live = [&objects, &pick]() -> GameObject* {
    // Dead entries are never taken out of the list, so several draws may be needed. After 20
    // misses it gives up and returns null, and the callers then skip their change.
    for (int tries = 0; tries < 20; ++tries) {
      if (GameObject* o = objects[pick(objects.size())].Get())
        return o;
    }
    return nullptr;
  };
  auto isBelow = [](const GameObject* o, const GameObject* ancestor) {
    // Starts with the object itself, so it is true for `o == ancestor` too. That stops SetParent
    // from putting an object under itself or its own descendant, which would close the hierarchy
    // into a ring.
    for (; o != nullptr; o = o->parent()) {
      if (o == ancestor)
        return true;
    }
    return false;
  };
  const std::function<void(GameObject&)> changes[] = {
      [](GameObject& o) { o.SetActive(!o.activeSelf()); },
      [](GameObject& o) {
        // Objects without components, such as the "world" ones, are left as they are.
        if (!o.components().empty())
          o.components().front()->SetEnabled(!o.components().front()->enabled());
      },
      [&](GameObject& o) {
        GameObject* to = live();
        if (to != nullptr && !isBelow(to, &o))
          o.SetParent(to);
      },
      [&](GameObject& o) { o.SetSiblingIndex(static_cast<int>(pick(3))); },
      [&](GameObject& o) {
        AddWidget<engine::Sprite>("new", &o, {coordinate(), coordinate()}, 60, 60)->raycastTarget =
            true;
        // The widget's new object is the last child of `o`. Listing it lets later steps change it
        // too.
        objects.emplace_back(o.children().back().get());
      },
      [](GameObject& o) {
        if (!o.components().empty())
          o.RemoveComponent(o.components().back().get());
      },
      [](GameObject& o) { o.Destroy(); },
      [&](GameObject& o) {
        if (Panel* p = o.GetComponent<Panel>()) {
          // Quarters from 0 to 1, so a panel can become fully transparent as well.
          p->alpha = 0.25f * static_cast<float>(pick(5));
          p->depth = static_cast<int>(pick(30));
        }
        if (Widget* w = o.GetComponent<Widget>()) {
          w->SetAlpha(0.5f * static_cast<float>(pick(3)));
          // Just four depths, so ties are common and the hierarchy order has to settle them.
          w->depth = static_cast<int>(pick(4));
        }
      },
      [&](GameObject& o) {
        // A list scrolls its content by -240 to 240, which shifts its children and what its window
        // cuts off; anything else is moved itself.
        if (auto* list = o.GetComponent<engine::ScrollView>())
          list->SetContentOffset({0, coordinate() - 240});
        else
          o.transform().SetLocalPosition({coordinate(), coordinate(), 0});
      },
  };
  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    if (GameObject* o = live())
      changes[pick(std::size(changes))](*o);
    // Made anew each step, so it has nothing kept and must walk the scene as it stands. The
    // engine's own Ui lives through all 400 steps and is the one that could miss a change.
    engine::Ui fresh(engine);
    const std::vector<engine::UiDrawItem> kept = engine.ui().DrawOrder();
    const std::vector<engine::UiDrawItem>& walked = fresh.DrawOrder();
    // An ASSERT, because the loop below indexes both lists by the same number.
    ASSERT_EQ(kept.size(), walked.size());
    for (size_t i = 0; i < kept.size(); ++i) {
      ASSERT_EQ(kept[i].widget, walked[i].widget);
      ASSERT_EQ(kept[i].panel, walked[i].panel);
      ASSERT_EQ(kept[i].clip, walked[i].clip);
      // Compared exactly: both walks multiply the same alphas, so even a small difference would
      // show a stale value.
      ASSERT_EQ(kept[i].alpha, walked[i].alpha);
    }
    // The walk skips what holds no UI: that must be told right of every object too.
    const std::function<int(const GameObject&)> uiBelow = [&](const GameObject& o) {
      int n = 0;
      for (const auto& c : o.components())
        n += c->kind() != engine::ComponentKind::Plain;
      for (const auto& child : o.children())
        n += uiBelow(*child);
      EXPECT_EQ(o.holdsUi(), n > 0) << o.Path();
      return n;
    };
    uiBelow(engine.root());
    // Seven by seven points, 20 to 500 in steps of 80. The draw order alone would not show a hit
    // that went wrong.
    for (float x = 20; x < 540; x += 80) {
      for (float y = 20; y < 540; y += 80)
        ASSERT_EQ(engine.ui().RaycastTopmost({x, y}), fresh.RaycastTopmost({x, y}));
    }
  }
}

// ---- fields from templates -------------------------------------------------------------------

class UiFieldsTest : public UiTest {
 protected:
  // Runs LoadFields on a fresh component, with no template file involved. `errors` is set, not
  // added to, so one variable can serve several loads in a row.
  template <class T>
  T* Load(const char* json, int* errors) {
    T* c = GameObject::Create("o")->AddComponent<T>();
    engine::TemplateContext context("Prefab/Test", engine.log());
    c->LoadFields(nlohmann::json::parse(json), context);
    *errors = context.errors;
    return c;
  }
};

TEST_F(UiFieldsTest, WidgetsReadTheirKeys) {
  int errors = 0;
  auto* label = Load<engine::Label>(
      R"({"width": 200, "height": 40, "text": "LEVEL 3", "fontSize": 30, "color": "#ff000080",
          "align": "left", "bold": true, "overflow": "wrap", "depth": 4, "raycastTarget": true})",
      &errors);
  // Checked after each load: a key the component did not accept would be counted here even if no
  // field below showed it.
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(label->text, "LEVEL 3");
  EXPECT_EQ(label->fontSize, 30);
  EXPECT_EQ(label->align, engine::Label::Alignment::Left);
  EXPECT_TRUE(label->bold);
  EXPECT_EQ(label->overflow, engine::Label::Overflow::Wrap);
  EXPECT_EQ(label->color.r, 1);
  // The last two digits of the colour are its alpha: 0x80 is 128 of 255, about 0.502.
  EXPECT_NEAR(label->alpha(), 128 / 255.0f, 1e-6);
  EXPECT_EQ(label->depth, 4);
  EXPECT_TRUE(label->raycastTarget);
  EXPECT_EQ(label->width, 200);

  auto* sprite = Load<engine::Sprite>(
      R"({"atlas": "common", "sprite": "ui_common_gold", "fill": "radial", "fillAmount": 0.25,
          "flip": "horizontal", "color": "#00ff00", "alpha": 0.5})",
      &errors);
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(sprite->atlas, "common");
  EXPECT_EQ(sprite->spriteName, "ui_common_gold");
  EXPECT_EQ(sprite->fill, engine::Sprite::Fill::Radial);
  EXPECT_EQ(sprite->fillAmount, 0.25f);
  EXPECT_EQ(sprite->flip, engine::Sprite::Flip::Horizontal);
  // The six-digit colour says nothing about alpha, and the 0.5 comes from the separate key.
  EXPECT_EQ(sprite->color, (engine::Color{0, 1, 0, 0.5f}));

  auto* button = Load<Button>(R"({"isEnabled": false, "width": 10})", &errors);
  EXPECT_EQ(errors, 0);
  EXPECT_FALSE(button->isEnabled);
  // Not given in the JSON: a button takes touches by default, while a sprite does not.
  EXPECT_TRUE(button->raycastTarget);

  auto* toggle = Load<engine::Toggle>(R"({"value": true, "group": 3, "checkmark": "On"})", &errors);
  EXPECT_EQ(errors, 0);
  EXPECT_TRUE(toggle->value());
  EXPECT_EQ(toggle->group, 3);
  EXPECT_EQ(toggle->checkmark, "On");

  auto* panel = Load<Panel>(R"({"depth": 110, "renderQueue": 3100, "alpha": 0.5})", &errors);
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(panel->depth, 110);
  EXPECT_EQ(panel->renderQueue, 3100);
  EXPECT_EQ(panel->alpha, 0.5f);

  auto* grid = Load<engine::Grid>(
      R"({"cellWidth": 120, "cellHeight": 90, "maxPerLine": 3, "arrangement": "vertical",
          "pivot": "center", "hideInactive": false})",
      &errors);
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(grid->cellWidth, 120);
  EXPECT_EQ(grid->maxPerLine, 3);
  EXPECT_EQ(grid->arrangement, engine::Grid::Arrangement::Vertical);
  EXPECT_EQ(grid->pivot, engine::Grid::Pivot::Center);
  EXPECT_FALSE(grid->hideInactive);

  auto* scroll = Load<engine::ScrollView>(
      R"({"width": 400, "height": 300, "movement": "horizontal", "dragScroll": false})", &errors);
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(scroll->movement, engine::ScrollView::Movement::Horizontal);
  EXPECT_FALSE(scroll->dragScroll);
  EXPECT_EQ(scroll->height, 300);
}

TEST_F(UiFieldsTest, AWrongFieldIsReportedAndKeepsItsDefault) {
  ExpectErrors expected(engine);
  struct Case {
    const char* json;
    // Looks at the one field the JSON names and compares it with the default of a new sprite.
    std::function<bool(const engine::Sprite&)> unchanged;
  };
  // Besides wrong types, some rows have the right type and a bad value: a negative width, an alpha
  // above 1, a depth with a fraction. 99999999999 does not fit in 32 bits, and
  // 18446744073709551615 is 2^64 - 1, which would turn into -1 if cast to a signed number.
  // "#-1-1-1" has the right length for a colour, but a parser that accepts signs would let it
  // through.
  const Case cases[] = {
      {R"({"width": "wide"})", [](const engine::Sprite& s) { return s.width == 0; }},
      {R"({"width": -5})", [](const engine::Sprite& s) { return s.width == 0; }},
      {R"({"depth": 1.5})", [](const engine::Sprite& s) { return s.depth == 0; }},
      {R"({"depth": 99999999999})", [](const engine::Sprite& s) { return s.depth == 0; }},
      {R"({"depth": 18446744073709551615})", [](const engine::Sprite& s) { return s.depth == 0; }},
      {R"({"color": "red"})", [](const engine::Sprite& s) { return s.color == engine::Color{}; }},
      {R"({"color": "#-1-1-1"})",
       [](const engine::Sprite& s) { return s.color == engine::Color{}; }},
      {R"({"color": 7})", [](const engine::Sprite& s) { return s.color == engine::Color{}; }},
      {R"({"alpha": 2})", [](const engine::Sprite& s) { return s.alpha() == 1; }},
      {R"({"raycastTarget": 1})", [](const engine::Sprite& s) { return !s.raycastTarget; }},
      {R"({"sprite": 12})", [](const engine::Sprite& s) { return s.spriteName.empty(); }},
      {R"({"fill": "diagonal"})",
       [](const engine::Sprite& s) { return s.fill == engine::Sprite::Fill::None; }},
      {R"({"fillAmount": 1.5})", [](const engine::Sprite& s) { return s.fillAmount == 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    int errors = 0;
    const engine::Sprite* s = Load<engine::Sprite>(c.json, &errors);
    // Exactly one: the bad key is reported once, and falling back to the default is not an error
    // of its own.
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(c.unchanged(*s));
  }
  int errors = 0;
  // Zero is refused as a font size, and the default of 24 stays.
  EXPECT_EQ(Load<engine::Label>(R"({"fontSize": 0})", &errors)->fontSize, 24);
  EXPECT_EQ(errors, 1);
  // Here 0 is the default and a valid setting, so only a negative number is refused.
  EXPECT_EQ(Load<engine::Grid>(R"({"maxPerLine": -1})", &errors)->maxPerLine, 0);
  EXPECT_EQ(errors, 1);
}

}  // namespace
