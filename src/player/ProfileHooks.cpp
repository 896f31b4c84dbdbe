/*
 * Forwards the profile's calls to whichever callbacks are installed; with none installed, the
 * notifications do nothing and the table lookup returns null.
 */
#include "player/ProfileHooks.h"

namespace mergefort {

ProfileHooks::FunctionsTable* ProfileHooks::Functions() {
  const auto& table = functionsTable.Get();
  return table ? table() : nullptr;
}

void ProfileHooks::QuestsCounterChanged(QuestsType type) {
  if (const auto& recount = questsCounterChanged.Get())
    recount(type);
}

void ProfileHooks::ResetQuests() {
  if (const auto& reset = resetQuests.Get())
    reset();
}

}  // namespace mergefort
