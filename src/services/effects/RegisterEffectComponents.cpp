/*
 * Ties each effect component type to the text name under which the registry knows it. It has to
 * run on a registry before templates that use these names are built from it.
 */
#include "services/effects/RegisterEffectComponents.h"

#include "engine/Resources.h"
#include "services/effects/AddCurrencyTween.h"
#include "services/effects/CameraSize.h"
#include "services/effects/DynamicFontScale3DText.h"
#include "services/effects/FishEyeView.h"
#include "services/effects/LookAtTarget3D.h"
#include "services/effects/PlayEffect.h"
#include "services/effects/RotateItem.h"
#include "services/effects/SpritePlayShine.h"
#include "services/effects/TweenLoop.h"
#include "services/effects/TweenOpen.h"
#include "services/effects/TweenTreasureFinal.h"
#include "services/effects/UVAnimation.h"

namespace mergefort {

// The strings are what templates refer to, apart from the C++ names: changing one breaks the
// templates that use it, while a renamed class can keep its string. A new effect needs its include
// above as well as a line here.
void RegisterEffectComponents(engine::ComponentRegistry& registry) {
  // One line per component type, sorted.
  registry.Register<AddCurrencyTween>("AddCurrencyTween");
  registry.Register<CameraSize>("CameraSize");
  registry.Register<DynamicFontScale3DText>("DynamicFontScale3DText");
  registry.Register<FishEyeView>("FishEyeView");
  registry.Register<LookAtTarget3D>("LookAtTarget3D");
  registry.Register<PlayEffect>("PlayEffect");
  registry.Register<RotateItem>("RotateItem");
  registry.Register<SpritePlayShine>("SpritePlayShine");
  registry.Register<TweenLoop>("TweenLoop");
  registry.Register<TweenOpen>("TweenOpen");
  registry.Register<TweenTreasureFinal>("TweenTreasureFinal");
  registry.Register<UVAnimation>("UVAnimation");
  // UVRoad has no include named after it; its declaration comes in with one of the headers above.
  registry.Register<UVRoad>("UVRoad");
}

}  // namespace mergefort
