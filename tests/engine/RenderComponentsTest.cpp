/*
 * Turns JSON written on the spot into components and checks the fields they end up with, and the
 * errors logged for wrong ones. Load puts one component into a template file in a temporary data
 * folder and has the engine's resources instantiate it; the tests then read the components back.
 * The last test builds its object in code instead.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/ShapeRenderer.h"
#include "engine/TextMesh.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace {

class RenderComponentsTest : public ::testing::Test {
 protected:
  engine::GameObject* Load(const std::string& components) {
    // The stream is a temporary that closes at the end of this statement, so the text is complete
    // on disk before Instantiate runs.
    std::ofstream(dir_ / "Thing.json")
        << R"({"name": "Thing", "components": [)" << components << "]}";
    return engine_.resources().Instantiate("Thing");
  }
  int Errors() { return engine_.log().ErrorCount(); }

  mergefort::testing::TempDir dir_;
  // Takes its data folder from dir_, so it has to stay declared after it.
  mergefort::testing::TestEngine engine_{mergefort::testing::DataConfig(dir_.str())};
};

TEST_F(RenderComponentsTest, TemplatesSetShapeFields) {
  engine::GameObject* o =
      Load(R"({"type": "ShapeRenderer", "shape": "cylinder", "size": [2, 0.5, 3],
      "color": "#ff000080", "outlineColor": "#00ff00", "outlineWidth": 2, "cornerRadius": 0.25,
      "sortingOrder": 4})");
  ASSERT_NE(o, nullptr);
  const auto* shape = o->GetComponent<engine::ShapeRenderer>();
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->shape, engine::ShapeRenderer::Shape::Cylinder);
  EXPECT_EQ(shape->size, (engine::Vec3{2, 0.5f, 3}));
  // The last two digits of #ff000080 are the alpha: 0x80 is 128, so 128/255, about 0.502.
  EXPECT_NEAR(shape->color.a, 128 / 255.0f, 1e-3f);
  // Six digits carry no alpha, and the colour comes out opaque, with alpha 1.
  EXPECT_EQ(shape->outlineColor, (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(shape->outlineWidth, 2);
  EXPECT_EQ(shape->cornerRadius, 0.25f);
  EXPECT_EQ(shape->sortingOrder, 4);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(RenderComponentsTest, TemplatesSetTextMeshFields) {
  engine::GameObject* o =
      Load(R"({"type": "TextMesh", "text": "12", "size": 0.8, "color": "#ffff00",
      "bold": true, "outlineColor": "#000000", "sortingOrder": -1})");
  ASSERT_NE(o, nullptr);
  const auto* text = o->GetComponent<engine::TextMesh>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "12");
  EXPECT_EQ(text->size, 0.8f);
  EXPECT_EQ(text->color, (engine::Color{1, 1, 0, 1}));
  EXPECT_TRUE(text->bold);
  EXPECT_EQ(text->outlineColor.a, 1);
  EXPECT_EQ(text->sortingOrder, -1);
}

TEST_F(RenderComponentsTest, WrongFieldsAreReportedAndKeepTheirDefaults) {
  mergefort::testing::ExpectErrors expected(engine_);
  const char* cases[] = {
      R"({"type": "ShapeRenderer", "shape": "cube"})",
      R"({"type": "ShapeRenderer", "size": [1, -1, 1]})",
      R"({"type": "ShapeRenderer", "size": "big"})",
      R"({"type": "ShapeRenderer", "outlineWidth": -2})",
      R"({"type": "TextMesh", "size": 0})",
      R"({"type": "TextMesh", "text": 12})",
  };
  for (const char* entry : cases) {
    SCOPED_TRACE(entry);
    // The count runs on from load to load, so each load is measured against the count just before
    // it.
    const int before = Errors();
    engine::GameObject* o = Load(entry);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(Errors(), before + 1);
    if (const auto* shape = o->GetComponent<engine::ShapeRenderer>()) {
      EXPECT_EQ(shape->shape, engine::ShapeRenderer::Shape::Box);
      EXPECT_EQ(shape->size, (engine::Vec3{1, 1, 1}));
      EXPECT_EQ(shape->outlineWidth, 0);
    }
    if (const auto* text = o->GetComponent<engine::TextMesh>()) {
      EXPECT_EQ(text->size, 0.5f);
      EXPECT_EQ(text->text, "");
    }
  }
}

TEST_F(RenderComponentsTest, TopHeightFollowsTheTransform) {
  engine::GameObject* o = engine::GameObject::Create("Piece");
  auto* shape = o->AddComponent<engine::ShapeRenderer>();
  shape->size = {1, 2, 1};
  o->transform().SetLocalPosition({5, 3, -1});
  // The top is the position's y plus half the scaled height: 3 + 2 * 1 / 2 = 4, and with a y scale
  // of 3 it is 3 + 2 * 3 / 2 = 6.
  EXPECT_FLOAT_EQ(shape->topHeight(), 4);
  o->transform().SetLocalScale({1, 3, 1});
  EXPECT_FLOAT_EQ(shape->topHeight(), 6);
}

}  // namespace
