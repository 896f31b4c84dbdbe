// Registers the UI component types by class name, so that templates can name them.
#include "engine/Button.h"
#include "engine/Drag.h"
#include "engine/Grid.h"
#include "engine/Label.h"
#include "engine/Panel.h"
#include "engine/PressHandler.h"
#include "engine/RegisterEngineComponents.h"
#include "engine/Resources.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Toggle.h"
#include "engine/UiTween.h"
#include "engine/Widget.h"

namespace engine {

// Each call stores a factory under its string, which the template builder looks up by a component
// entry's exact, case-sensitive "type". A name with no factory is logged as an error and that
// entry skipped, while the rest of the object is still built.
void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register<Widget>("Widget");
  registry.Register<Panel>("Panel");
  registry.Register<Label>("Label");
  registry.Register<Sprite>("Sprite");
  registry.Register<Button>("Button");
  registry.Register<Toggle>("Toggle");
  registry.Register<Grid>("Grid");
  registry.Register<ScrollView>("ScrollView");
  // Templates hold these strings, so renaming a class means keeping its string or changing the
  // templates too.
  registry.Register<TweenPosition>("TweenPosition");
  registry.Register<TweenScale>("TweenScale");
  registry.Register<TweenAlpha>("TweenAlpha");
  registry.Register<TweenRotation>("TweenRotation");
  registry.Register<Drag>("Drag");
  registry.Register<PressHandler>("PressHandler");
}

}  // namespace engine
