/*
 * Owns a memory surface and the software renderer drawing into it, and copies the pixels out as
 * tightly packed RGBA rows. A failed constructor step leaves a null renderer and an error text,
 * after which Read returns a default Image.
 */
#include "app/client/Offscreen.h"

#include <SDL_ttf.h>

#include <cstring>

namespace mergefort::client {

TtfLibrary::TtfLibrary() : ok_(TTF_Init() == 0) {}

TtfLibrary::~TtfLibrary() {
  // TTF_Quit must only balance a TTF_Init that succeeded.
  if (ok_)
    TTF_Quit();
}

OffscreenCanvas::OffscreenCanvas(int width, int height) {
  // RGBA32 keeps the bytes in R, G, B, A order whatever the machine's endianness, as PNG wants.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface_ == nullptr) {
    error_ = std::string("cannot create a drawing surface: ") + SDL_GetError();
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (renderer_ == nullptr)
    error_ = std::string("cannot create a software renderer: ") + SDL_GetError();
}

OffscreenCanvas::~OffscreenCanvas() {
  // The renderer goes first because it draws into the surface.
  if (renderer_ != nullptr)
    SDL_DestroyRenderer(renderer_);
  if (surface_ != nullptr)
    SDL_FreeSurface(surface_);
}

Image OffscreenCanvas::Read() const {
  Image image;
  if (!ok())
    return image;
  SDL_RenderFlush(renderer_);  // drawing is batched until asked for
  image.width = surface_->w;
  image.height = surface_->h;
  const size_t stride = static_cast<size_t>(image.width) * 4;
  image.rgba.resize(stride * image.height);
  SDL_LockSurface(surface_);
  for (int y = 0; y < image.height; ++y) {
    // Copied row by row because the pitch may exceed the stride: 540 pixels take 2160 bytes, and
    // padding after them must not reach the image.
    std::memcpy(
        image.rgba.data() + y * stride,
        static_cast<const uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch,
        stride);
  }
  SDL_UnlockSurface(surface_);
  return image;
}

}  // namespace mergefort::client
