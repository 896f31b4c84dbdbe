/*
 * Switches one light between its lit and its dark picture and keeps IsLight in step, which the
 * lights' controller counts. A picture that is missing is logged in Awake and skipped afterwards.
 */
#include "features/spin/TurntablePoint.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"

namespace mergefort {

void TurntablePoint::Awake() {
  picLight = gameObject()->FindComponent<engine::Sprite>("picLight");
  picDark = gameObject()->FindComponent<engine::Sprite>("picDark");
  if (!picLight || !picDark)
    engine::Engine::Get().log().Error("TurntablePoint " + gameObject()->Path() +
                                      ": needs the pictures picLight and picDark");
  // Starts dark, whatever the template shows.
  SetLight(false);
}

void TurntablePoint::SetLight(bool on, engine::Color color) {
  IsLight = on;
  if (picLight) {
    picLight->gameObject()->SetActive(on);
    if (on)
      picLight->color = color;
  }
  if (picDark)
    picDark->gameObject()->SetActive(!on);
}

}  // namespace mergefort
