// A software renderer over a memory surface: draws without a display or a GPU, and reads the
// pixels back. Screenshots and the renderer's tests draw through it.
#pragma once

#include <SDL.h>

#include <string>

#include "app/image/Png.h"
#include "engine/Camera.h"

namespace mergefort::client {

// SDL_ttf for as long as it lives (SDL_ttf counts its users).
class TtfLibrary {
 public:
  TtfLibrary();
  ~TtfLibrary();
  TtfLibrary(const TtfLibrary&) = delete;
  TtfLibrary& operator=(const TtfLibrary&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

class OffscreenCanvas {
 public:
  OffscreenCanvas(int width = static_cast<int>(engine::kScreenWidth),
                  int height = static_cast<int>(engine::kScreenHeight));
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }  // why it is not ok
  SDL_Renderer* renderer() const { return renderer_; }
  [[nodiscard]] Image Read() const;  // what has been drawn so far

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string error_;
};

}  // namespace mergefort::client
