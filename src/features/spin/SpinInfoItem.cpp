/*
 * Fills one line of the odds list with a row's name and weight, skipping a label that Awake did
 * not find and has logged.
 */
#include "features/spin/SpinInfoItem.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "modules/TurntableModule.h"

namespace mergefort {

void SpinInfoItem::Awake() {
  lblName = gameObject()->FindComponent<engine::Label>("lblName");
  lblProbability = gameObject()->FindComponent<engine::Label>("lblProbability");
  if (!lblName || !lblProbability)
    engine::Engine::Get().log().Error("SpinInfoItem " + gameObject()->Path() +
                                      ": needs lblName and lblProbability");
}

void SpinInfoItem::Refresh(const TurntableData& row) {
  if (lblName)
    lblName->text = row.Data().name;
  // The weight is printed unscaled, so it reads as a true percentage only while the table's
  // weights add up to 100.
  if (lblProbability)
    lblProbability->text = std::to_string(row.Data().DiamondProbability) + "%";
}

}  // namespace mergefort
