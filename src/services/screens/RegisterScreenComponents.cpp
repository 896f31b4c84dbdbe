/*
 * Ties the type names that templates and scenes spell out, such as "type": "StatsView", to the C++
 * classes behind them. RegisterScreenComponents only fills the registry it is given and creates no
 * component itself. Each string is separate from its template argument, so a renamed class can
 * keep its string, while a changed string must change in the data as well.
 */
#include "services/screens/RegisterScreenComponents.h"

#include "engine/Resources.h"
#include "platform/AttributionSDK.h"
#include "platform/AttributionTracker.h"
#include "platform/MessagingSDK.h"
#include "platform/UsageStatsSDK.h"
#include "services/screens/ComingSoonView.h"
#include "services/screens/LoadingVersion.h"
#include "services/screens/LoadingView.h"
#include "services/screens/OptionsView.h"
#include "services/screens/QuitView.h"
#include "services/screens/StatsView.h"

namespace mergefort {

void RegisterScreenComponents(engine::ComponentRegistry& registry) {
  // One line per component type, sorted.
  registry.Register<AttributionSDK>("AttributionSDK");
  registry.Register<AttributionTracker>("AttributionTracker");
  registry.Register<ComingSoonView>("ComingSoonView");
  registry.Register<LoadingVersion>("LoadingVersion");
  registry.Register<LoadingView>("LoadingView");
  registry.Register<MessagingSDK>("MessagingSDK");
  registry.Register<OptionsView>("OptionsView");
  registry.Register<QuitView>("QuitView");
  registry.Register<StatsView>("StatsView");
  registry.Register<UsageStatsSDK>("UsageStatsSDK");
}

}  // namespace mergefort
