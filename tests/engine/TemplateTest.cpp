/*
 * Tests how JSON templates become trees of game objects. Most tests write template files into a
 * temporary folder, instantiate one through a real engine, then look at the tree and count the
 * matching log lines. Two small component types, registered by name in the fixture, give the
 * templates something to build: one records its value and what it saw on waking, the other throws
 * on a bad field. Faulty content in a template is expected to cost only the faulty part, with an
 * error that names the file and the object's path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/TemplateFields.h"
#include "support/LogGuard.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace {

using mergefort::testing::ExpectErrors;

using mergefort::testing::TempDir;
using mergefort::testing::TestEngine;
using mergefort::testing::TestLog;

using engine::Component;
using engine::EngineConfig;
using engine::GameObject;
using engine::LogLevel;
using engine::Vec3;
using mergefort::testing::CountLines;

// Reads one field and notes, when it wakes, what it could see of the tree.
class Probe : public Component {
 public:
  // Static because the probes are created from templates by type name, so a test has no chance to
  // hand each one a pointer. The fixture sets it and clears it; while it is null, waking records
  // nothing.
  static inline std::vector<std::string>* journal = nullptr;
  int value = 0;
  // An entry reads like "MainView:7 children 2": the path, the value already loaded and the number
  // of children present at that moment. It therefore shows that fields and children came before
  // waking.
  void Awake() override {
    if (journal != nullptr)
      journal->push_back(gameObject()->Path() + ":" + std::to_string(value) + " children " +
                         std::to_string(gameObject()->childCount()));
  }
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override {
    // An absent or unfit field leaves the value at 0, and the result can be ignored because the
    // reader reports the error itself.
    engine::ReadInt(fields, "value", &value, context);
  }
};

// Reads its fields the careless way, which throws on a wrong type.
class Careless : public Component {
 public:
  // at() throws if the key is absent and get<int>() throws on a string. Nothing is caught here, so
  // turning the exception into a logged error is left to the template loader.
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext&) override {
    count = fields.at("count").get<int>();
  }
  int count = 0;
};

// The values come in the order of the object's components, which lets tests check the order in
// which they were added. Components of other types are skipped.
std::vector<int> ProbeValues(const GameObject& o) {
  std::vector<int> values;
  for (auto& c : o.components()) {
    if (auto* p = dynamic_cast<Probe*>(c.get()))
      values.push_back(p->value);
  }
  return values;
}

struct TemplateFixture : ::testing::Test {
  // Declared before the engine, so the folder is still there while the engine shuts down.
  TempDir data;
  std::unique_ptr<TestEngine> engine;
  std::vector<std::string> journal;

  TemplateFixture() {
    EngineConfig config;
    config.dataDir = data.path();
    engine = std::make_unique<TestEngine>(std::move(config));
    // Both types must be registered before a template that names them is instantiated; an
    // unregistered type is an error and is left out.
    resources().components().Register<Probe>("Probe");
    resources().components().Register<Careless>("Careless");
    Probe::journal = &journal;
  }
  // The body runs before the members are destroyed. The journal, declared last, is the first of
  // them to go, ahead of the engine and its probes, so the pointer to it must be cleared here.
  ~TemplateFixture() override { Probe::journal = nullptr; }
  engine::Resources& resources() { return engine->resources(); }
  engine::Log& log() { return engine->log(); }
  // Counts over the whole log since the engine started, not since the last call, so a test with
  // several cases needs a part that is unique to each.
  int Errors(std::initializer_list<std::string_view> parts) {
    return CountLines(log(), LogLevel::Error, parts);
  }
};

TEST_F(TemplateFixture, BuildsTheTreeWithTransformsTagsAndComponents) {
  data.Write("Prefab/UI/UIView/MainView.json", R"({
    "name": "MainView", "tag": "View", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
    "components": [{"type": "Probe", "value": 7}],
    "children": [
      {"name": "Content", "scale": [1, 2, 3], "children": [{"name": "btnClose"}]},
      {"name": "Hidden", "active": false, "components": [{"type": "Probe", "value": 8}]}
    ]})");
  GameObject* view = resources().Instantiate("Prefab/UI/UIView/MainView");
  ASSERT_NE(view, nullptr);
  // Without a parent argument the new object goes directly under the engine's root.
  EXPECT_EQ(view->parent(), &engine->root());
  EXPECT_EQ(view->name(), "MainView");
  EXPECT_EQ(view->tag(), "View");
  EXPECT_EQ(view->transform().localPosition(), (Vec3{1, 2, 3}));
  // The angle is converted back from the stored rotation, so it is compared with a tolerance.
  EXPECT_NEAR(view->transform().localRotation().EulerAngles().y, 90, 1e-3);
  // A single number for "scale" applies to all three axes; Content below gives them one by one.
  EXPECT_EQ(view->transform().localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(ProbeValues(*view), std::vector<int>{7});
  ASSERT_NE(view->Find("Content/btnClose"), nullptr);
  EXPECT_EQ(view->Find("Content")->transform().localScale(), (Vec3{1, 2, 3}));
  GameObject* hidden = view->Find("Hidden");
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_EQ(ProbeValues(*hidden), std::vector<int>{8});
  // Only the active part woke up, and it saw its whole subtree already built.
  EXPECT_EQ(journal, std::vector<std::string>{"MainView:7 children 2"});
  EXPECT_EQ(log().ErrorCount(), 0);
}

TEST_F(TemplateFixture, InstantiatesUnderAParentAndAgainAsAFreshCopy) {
  data.Write("Prefab/Item.json", R"({"name": "Item", "components": [{"type": "Probe"}]})");
  GameObject* holder = GameObject::Create("Holder");
  GameObject* a = resources().Instantiate("Prefab/Item", holder);
  GameObject* b = resources().Instantiate("Prefab/Item", holder);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(holder->childCount(), 2);
  EXPECT_EQ(a->parent(), holder);
  // Two equal entries show that each copy woke by itself. The value is 0 because the template
  // gives none.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"Holder/Item:0 children 0", "Holder/Item:0 children 0"}));
  holder->Destroy();
  ExpectErrors expected(*engine, "destroyed");
  // No frame has been stepped since Destroy(), and the holder must already be refused as a parent,
  // with an error and a null result.
  EXPECT_EQ(resources().Instantiate("Prefab/Item", holder), nullptr);
  EXPECT_EQ(Errors({"Prefab/Item.json", "destroyed"}), 1);
}

TEST_F(TemplateFixture, IncludedTemplateIsOverriddenAndExtended) {
  data.Write("Prefab/UI/Common/Base.json", R"({
    "name": "Base", "tag": "Button", "position": [9, 9, 9], "active": false,
    "components": [{"type": "Probe", "value": 1}], "children": [{"name": "Icon"}]})");
  // Builds on Base: the name is replaced and a scale is added, while tag, position and the
  // inactive flag carry over. The component and the child are added to those of Base.
  data.Write("Prefab/UI/Common/BtnClose.json", R"({
    "template": "Prefab/UI/Common/Base", "name": "BtnClose", "scale": 3,
    "components": [{"type": "Probe", "value": 2}], "children": [{"name": "Label"}]})");
  // Includes BtnClose twice, once with overrides and additions and once as it is, to show that the
  // first use does not change the second.
  data.Write("Prefab/UI/UIView/Shop.json", R"({
    "name": "Shop", "children": [
      {"template": "Prefab/UI/Common/BtnClose", "name": "btnClose", "position": [1, 2, 3],
       "active": true, "components": [{"type": "Probe", "value": 3}],
       "children": [{"name": "Badge"}]},
      {"template": "Prefab/UI/Common/BtnClose"}
    ]})");
  GameObject* shop = resources().Instantiate("Prefab/UI/UIView/Shop");
  ASSERT_NE(shop, nullptr);
  GameObject* close = shop->Find("btnClose");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->tag(), "Button");
  EXPECT_TRUE(close->activeSelf());
  EXPECT_EQ(close->transform().localPosition(), (Vec3{1, 2, 3}));
  EXPECT_EQ(close->transform().localScale(), (Vec3{3, 3, 3}));
  // The innermost template comes first: 1 from Base, 2 from BtnClose, 3 from Shop. The children
  // below follow the same order.
  EXPECT_EQ(ProbeValues(*close), (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(close->childCount(), 3);
  EXPECT_EQ(close->GetChild(0)->name(), "Icon");
  EXPECT_EQ(close->GetChild(1)->name(), "Label");
  EXPECT_EQ(close->GetChild(2)->name(), "Badge");
  GameObject* plain = shop->Find("BtnClose");  // keeps the included name and its inactive flag
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->activeSelf());
  // The position comes from Base through two includes, since neither BtnClose nor this entry sets
  // one.
  EXPECT_EQ(plain->transform().localPosition(), (Vec3{9, 9, 9}));
  EXPECT_EQ(log().ErrorCount(), 0);
}

TEST_F(TemplateFixture, BadIncludesAreErrorsNamingFileAndObject) {
  ExpectErrors expected(*engine, "templates include each other in a cycle");
  data.Write("Prefab/Self.json", R"({"name": "Self", "template": "Prefab/Self"})");
  data.Write("Prefab/A.json",
             R"({"name": "A", "children": [{"name": "c", "template": "Prefab/B"}]})");
  // Closes a cycle: the child c of A includes B, whose root includes A again. The error is
  // therefore reported in B.json, at the object being built, A/c.
  data.Write("Prefab/B.json", R"({"name": "B", "template": "Prefab/A"})");
  data.Write("Prefab/Missing.json", R"({"name": "M", "template": "Prefab/Nowhere"})");
  data.Write("Prefab/Escape.json", R"({"name": "E", "template": "../outside"})");
  // Files 0 to 16 each include the next one and 17 is the bottom. Starting at 0 takes 17 includes,
  // one over the limit, and it is the one in 16.json that is refused; starting at 1 takes exactly
  // 16.
  for (int i = 0; i < 17; ++i) {
    data.Write("Prefab/Deep/" + std::to_string(i) + ".json", R"({"name": "D)" + std::to_string(i) +
                                                                 R"(", "template": "Prefab/Deep/)" +
                                                                 std::to_string(i + 1) + "\"}");
  }
  data.Write("Prefab/Deep/17.json", R"({"name": "Bottom", "components": [{"type": "Probe"}]})");
  struct Case {
    const char* path;
    std::vector<std::string_view> message;
  } cases[] = {
      {"Prefab/Self", {"Prefab/Self.json: Self: ", "cycle: Prefab/Self -> Prefab/Self"}},
      {"Prefab/A", {"Prefab/B.json: A/c: ", "cycle: Prefab/A -> Prefab/B -> Prefab/A"}},
      {"Prefab/Missing", {"Prefab/Missing.json: M: ", "\"Prefab/Nowhere\" is missing"}},
      {"Prefab/Escape", {"Prefab/Escape.json: E: ", "\"../outside\" is missing"}},
      {"Prefab/Deep/0", {"Prefab/Deep/16.json: D0: ", "more than 16 deep"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Remembers where this case's lines begin, so that a match from an earlier case cannot count.
    // The loop then looks at each new line, as the wanted one need not be the last.
    const size_t before = log().lines().size();
    EXPECT_NE(resources().Instantiate(c.path), nullptr);  // built as far as it could be
    bool found = false;
    for (size_t i = before; i < log().lines().size(); ++i) {
      const auto& line = log().lines()[i];
      bool all = line.level == LogLevel::Error;
      for (auto part : c.message)
        all = all && line.text.find(part) != std::string::npos;
      found = found || all;
    }
    EXPECT_TRUE(found) << (log().lines().empty() ? "" : log().lines().back().text);
  }
  // Sixteen levels of includes are fine.
  const int before = log().ErrorCount();
  GameObject* sixteen = resources().Instantiate("Prefab/Deep/1");
  ASSERT_NE(sixteen, nullptr);
  // The outermost name wins over those of all the included files, down to "Bottom".
  EXPECT_EQ(sixteen->name(), "D1");
  // The only Probe is in 17.json, so finding it shows that the last include was reached. Its value
  // is the default 0.
  EXPECT_EQ(ProbeValues(*sixteen), std::vector<int>{0});
  EXPECT_EQ(log().ErrorCount(), before);
}

TEST_F(TemplateFixture, UnknownComponentTypeIsLeftOutOfAnObjectOtherwiseBuilt) {
  ExpectErrors expected(*engine, "unknown component type");
  // The unknown type sits between two known ones, which shows that the components after it are
  // still built.
  data.Write("Prefab/View.json", R"({"name": "View", "children": [{"name": "Row",
    "components": [{"type": "Probe", "value": 1}, {"type": "Sprocket"}, {"type": "Probe", "value": 2}]
  }]})");
  GameObject* view = resources().Instantiate("Prefab/View");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(ProbeValues(*view->Find("Row")), (std::vector<int>{1, 2}));
  EXPECT_EQ(Errors({"Prefab/View.json: View/Row: unknown component type \"Sprocket\""}), 1);
  EXPECT_EQ(log().ErrorCount(), 1);
}

TEST_F(TemplateFixture, AnErrorInAnIncludedTemplateNamesItsFileAndThePathThroughTheIncluder) {
  ExpectErrors expected(*engine, ": Outer/");
  data.Write("Prefab/Inner.json", R"({"name": "Inner", "children": [{"name": "Deep",
    "components": [{"type": "Sprocket"}]}]})");
  // Three faults are placed before, at and after the include: one inside Inner.json, a child that
  // is no object in the entry itself, and an unknown type in the next child.
  data.Write("Prefab/Outer.json", R"({"name": "Outer", "children": [
    {"name": "Slot", "template": "Prefab/Inner", "children": [7]},
    {"name": "After", "components": [{"type": "Gadget"}]}]})");
  GameObject* outer = resources().Instantiate("Prefab/Outer");
  ASSERT_NE(outer, nullptr);
  ASSERT_NE(outer->Find("Slot/Deep"), nullptr);
  // The file is the one the faulty text stands in, but the path is that of the tree being built.
  // Inner's root was renamed to Slot, so the path is Outer/Slot/Deep and not Inner/Deep.
  EXPECT_EQ(Errors({"Prefab/Inner.json: Outer/Slot/Deep: unknown component type \"Sprocket\""}), 1);
  EXPECT_EQ(Errors({"Prefab/Outer.json: Outer/Slot: \"children\": each child must be an object"}),
            1);
  // Once the include is finished, messages must name the outer file again.
  EXPECT_EQ(Errors({"Prefab/Outer.json: Outer/After: unknown component type \"Gadget\""}), 1);
  EXPECT_EQ(log().ErrorCount(), 3);
}

TEST_F(TemplateFixture, FieldsOfTheWrongTypeAreErrorsWithTheObjectPath) {
  ExpectErrors expected(*engine, "Root/Kid: ");
  // The entry is JSON text placed inside the object Kid, and the message is a part of the error it
  // must cause.
  struct Case {
    const char* entry;
    const char* message;
  } cases[] = {
      {R"("position": "x")", "\"position\": expected an array of 3 numbers"},
      {R"("position": [1, 2])", "\"position\": expected an array of 3 numbers"},
      {R"("rotation": [1, "2", 3])", "\"rotation\": expected an array of 3 numbers"},
      {R"("scale": "big")", "\"scale\": expected an array of 3 numbers"},
      {R"("scale": 1e300)", "\"scale\": expected a number"},
      {R"("tag": 5)", "\"tag\": expected a string"},
      {R"("active": "yes")", "\"active\": expected true or false"},
      {R"("components": {"type": "Probe"})", "\"components\": expected an array"},
      {R"("components": ["Probe"])", "each entry must be an object with a \"type\""},
      {R"("children": 3)", "\"children\": expected an array"},
      {R"("children": [7])", "each child must be an object"},
      {R"("template": 5)", "\"template\": expected a resource path"},
      {R"("components": [{"type": "Probe", "value": 1.5}])", "\"value\": expected a whole number"},
      {R"("components": [{"type": "Careless", "count": "many"}])", "Careless: "},
  };
  // Gives each case a file of its own. Errors() searches the whole log, and several cases share
  // the same message, so only the path tells them apart.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const std::string path = "Prefab/Case" + std::to_string(n++);
    data.Write(path + ".json",
               std::string(R"({"name": "Root", "children": [{"name": "Kid", )") + c.entry + "}]}");
    const int before = log().ErrorCount();
    GameObject* root = resources().Instantiate(path);
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->Find("Kid"), nullptr);
    // Exactly one more error: a bad field must not set off others, and Kid is still built without
    // it.
    EXPECT_EQ(log().ErrorCount(), before + 1);
    EXPECT_EQ(Errors({path + ".json: Root/Kid: ", c.message}), 1) << log().lines().back().text;
  }
  data.Write("Prefab/NoName.json", R"({"children": [{"tag": "x"}]})");
  ASSERT_NE(resources().Instantiate("Prefab/NoName"), nullptr);
  EXPECT_EQ(Errors({"Prefab/NoName.json: NoName/GameObject: a child has no \"name\""}), 1);
  EXPECT_EQ(Errors({"Prefab/NoName.json: NoName: the root object has no \"name\""}), 1);
}

TEST_F(TemplateFixture, ChildrenNestedTooDeepAreCutOffWithAnError) {
  ExpectErrors expected(*engine, "children nested more than 64 deep");
  // Builds the text in two halves: the first loop opens 70 nested children without closing them,
  // the second closes them, and the last brace, added when the file is written, closes L0.
  std::string text = R"({"name": "L0")";
  for (int level = 1; level <= 70; ++level)
    text += R"(, "children": [{"name": "L)" + std::to_string(level) + "\"";
  for (int level = 1; level <= 70; ++level)
    text += "}]";
  data.Write("Prefab/Deep.json", text + "}");
  GameObject* o = resources().Instantiate("Prefab/Deep");
  int depth = 0;
  // Follows the first child down and counts the steps, so the root is not counted: L64 is 64 steps
  // down.
  for (; o->childCount() > 0; o = o->GetChild(0))
    ++depth;
  EXPECT_EQ(depth, 64);
  // The error is placed at L64, the deepest object kept; L65 and those below it are dropped.
  EXPECT_EQ(Errors({"Prefab/Deep.json: L0/L1/", "/L64: children nested more than 64 deep"}), 1);
}

TEST_F(TemplateFixture, UnknownKeysAreWarnedAboutAndIgnored) {
  data.Write("Prefab/Typo.json", R"({"name": "T", "postion": [1, 2, 3]})");
  GameObject* t = resources().Instantiate("Prefab/Typo");
  ASSERT_NE(t, nullptr);
  // A misspelt key is only a warning, so the template still loads, with the position left at its
  // default.
  EXPECT_EQ(CountLines(log(), LogLevel::Warning, {"Prefab/Typo.json: T: unknown key \"postion\""}),
            1);
  EXPECT_EQ(log().ErrorCount(), 0);
}

TEST_F(TemplateFixture, NothingToInstantiateGivesNone) {
  data.Write("Prefab/List.json", "[1, 2]");
  // The cast picks the overload that takes a template and not a path.
  EXPECT_EQ(resources().Instantiate(static_cast<const engine::Template*>(nullptr)), nullptr);
  // A missing file asked for directly gives null without an error, unlike a missing file named by
  // an include.
  EXPECT_EQ(resources().Instantiate("Prefab/Absent"), nullptr);
  EXPECT_EQ(log().ErrorCount(), 0);
  ExpectErrors expected(*engine, "the root must be an object");
  GameObject* list = resources().Instantiate("Prefab/List");  // an object named after the file
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->name(), "List");
  EXPECT_EQ(Errors({"Prefab/List.json: the root must be an object"}), 1);
}

TEST(Template, InstantiatingNeedsASceneUnlessGivenAParent) {
  TempDir data;
  data.Write("Prefab/X.json", R"({"name": "X", "children": [{"name": "Y"}]})");
  TestLog log;
  ExpectErrors expected(log, "no engine scene");
  // Created without an engine, so there is no scene root to put a parentless object under.
  engine::Resources resources(data.path(), log);
  EXPECT_EQ(resources.Instantiate("Prefab/X"), nullptr);
  EXPECT_EQ(CountLines(log, LogLevel::Error, {"Prefab/X.json", "no engine scene"}), 1);
  // A detached object needs no scene, and the test owns it. Given as the parent, it is enough for
  // the same template to be built.
  auto holder = GameObject::CreateDetached("holder");
  GameObject* x = resources.Instantiate("Prefab/X", holder.get());
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(holder->Find("X/Y"), x->Find("Y"));
}

}  // namespace
