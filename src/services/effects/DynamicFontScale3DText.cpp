/*
 * Trades the font size of a TextMesh against the scale of its object. Awake looks the mesh up
 * once, and Update writes both values every frame, so a change to `size` or `times` shows at the
 * next update.
 */
#include "services/effects/DynamicFontScale3DText.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TextMesh.h"
#include "engine/UiFields.h"

namespace mergefort {

void DynamicFontScale3DText::Awake() {
  text_ = gameObject()->GetComponent<engine::TextMesh>();
  if (!text_)
    engine::Engine::Get().log().Error("DynamicFontScale3DText on " + gameObject()->Path() +
                                      ": no TextMesh on the object");
}

void DynamicFontScale3DText::Update() {
  engine::TextMesh* text = text_.Get();
  if (text == nullptr)
    return;
  // With size 1 and times 10 the font size is 10 and the scale 0.32, which multiply back to 3.2.
  // The font size is a whole number, so a fractional product shifts the visible size a little.
  text->fontSize = static_cast<int>(std::lround(size * times));
  const float scale = kVisibleScale / times;
  transform().SetLocalScale({scale, scale, scale});
}

void DynamicFontScale3DText::LoadFields(const nlohmann::json& fields,
                                        engine::TemplateContext& context) {
  using namespace engine::uifields;
  constexpr float kMaxTimes = 100;
  const Source source{fields, context, "DynamicFontScale3DText"};
  ReadFloatIn(source, "size", 0, 1000, size);
  // The range starts at 1 because Update divides by `times`.
  ReadFloatIn(source, "times", 1, kMaxTimes, times);
}

}  // namespace mergefort
