// The page's program: starts the game once the page has its data, fonts and save folder (the
// run dependencies of web/page.js), then runs one frame per animation frame. The page's events
// come in through the functions below, exported to web/page.js as Module._mf_*.
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <string>

#include "web/WebAudio.h"
#include "web/WebGame.h"

namespace {

std::unique_ptr<mergefort::web::WebGame> game;

void Frame() {
  if (game == nullptr)
    return;
  game->Frame();
  if (game->ended())
    emscripten_cancel_main_loop();
}

}  // namespace

// clang-format off
EM_JS(void, mf_page_started, (), {
  Module.page.start();
});

EM_JS(void, mf_page_failed, (const char* error), {
  Module.page.showNote('The game could not start: ' + UTF8ToString(error));
});
// clang-format on

extern "C" {

EMSCRIPTEN_KEEPALIVE void mf_resize(float width, float height) {
  if (game != nullptr)
    game->Resize(width, height);
}

EMSCRIPTEN_KEEPALIVE void mf_pointer(int kind, float x, float y) {
  if (game != nullptr && kind >= 0 && kind <= 2)
    game->Pointer(static_cast<mergefort::web::PointerKind>(kind), x, y);
}

EMSCRIPTEN_KEEPALIVE void mf_back() {
  if (game != nullptr)
    game->Back();
}

EMSCRIPTEN_KEEPALIVE void mf_visible(int visible) {
  if (game != nullptr)
    game->SetVisible(visible != 0);
}

EMSCRIPTEN_KEEPALIVE void mf_mix(int count) {
  mergefort::web::WebAudioBackend::MixNext(count);
}

// The browser test's view of the game (window.mergefort in web/page.js).
EMSCRIPTEN_KEEPALIVE const char* mf_dump() {
  static std::string text;
  text = game != nullptr ? game->Dump() : "null";
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* mf_point_of(const char* target) {
  static std::string text;
  if (game == nullptr) {
    text = "error: the game has not started";
    return text.c_str();
  }
  const mergefort::Result<engine::Vec2> point = game->PagePointOf(target);
  text = point.ok() ? std::to_string(point.value().x) + "," + std::to_string(point.value().y)
                    : "error: " + point.error();
  return text.c_str();
}

}  // extern "C"

int main() {
  mergefort::Result<std::unique_ptr<mergefort::web::WebGame>> started =
      mergefort::web::WebGame::Start();
  if (!started.ok()) {
    std::cerr << "mergefort: " << started.error() << "\n";
    mf_page_failed(started.error().c_str());
    return 1;
  }
  game = std::move(started.value());
  mf_page_started();
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
