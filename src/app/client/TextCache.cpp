/*
 * Renders text into textures and keeps three stores: open fonts, measured sizes and finished
 * textures. Get looks for a texture and calls Render on a miss, while Measure needs only a font;
 * both reach fonts through Font, which opens them on demand. The stores are bounded differently:
 * fonts and sizes are dropped all at once when full, textures one by one from the least recently
 * used. The texture list and its index must change together.
 */
#include "app/client/TextCache.h"

#include <algorithm>

namespace mergefort::client {

namespace {
constexpr size_t kMaxFonts = 48;  // sizes in use at once; more are closed and opened again
}

TextCache::TextCache(SDL_Renderer* renderer, std::string regularFont, std::string boldFont,
                     size_t capacity)
    : renderer_(renderer),
      paths_{std::move(regularFont), std::move(boldFont)},
      capacity_(std::max<size_t>(capacity, 1)) {
  // Open one face now, so that a missing font shows before the first frame.
  if (Font(24, false) == nullptr && fontError_.empty())
    fontError_ = "cannot open the font " + paths_[0];
}

// Must run while the renderer and SDL_ttf are still up, since destroying the renderer frees its
// textures and fonts have to be closed before TTF_Quit.
TextCache::~TextCache() {
  for (Entry& e : entries_) {
    if (e.text.texture != nullptr)
      SDL_DestroyTexture(e.text.texture);
  }
  for (auto& [key, font] : fonts_)
    TTF_CloseFont(font);
}

bool TextCache::fontsAvailable() const {
  return fontError_.empty();
}

// The pointer is good only until the next call, which may close every font to make room, so
// callers use it at once and do not store it.
TTF_Font* TextCache::Font(int size, bool bold) {
  size = std::clamp(size, kMinTextSize, kMaxTextSize);
  const auto key = std::make_pair(size, bold);
  if (auto it = fonts_.find(key); it != fonts_.end())
    return it->second;
  if (fonts_.size() >= kMaxFonts) {
    // Textures already rendered stay valid; only the fonts are let go.
    for (auto& [k, font] : fonts_)
      TTF_CloseFont(font);
    fonts_.clear();
  }
  TTF_Font* font = TTF_OpenFont(paths_[bold ? 1 : 0].c_str(), size);
  if (font == nullptr && bold)
    font = TTF_OpenFont(paths_[0].c_str(), size);  // no bold face: the regular one will do
  if (font == nullptr) {
    fontError_ = "cannot open the font " + paths_[bold ? 1 : 0] + ": " + TTF_GetError();
    return nullptr;
  }
  fonts_[key] = font;
  return font;
}

SDL_Point TextCache::Measure(const std::string& text, int size, bool bold) {
  size = std::clamp(size, kMinTextSize, kMaxTextSize);
  // A tuple of references, which the transparent comparison of sizes_ accepts, so a hit does not
  // copy the text.
  const auto asked = std::forward_as_tuple(text, size, bold);
  if (auto it = sizes_.find(asked); it != sizes_.end())
    return it->second;
  TTF_Font* font = Font(size, bold);
  int w = 0, h = 0;
  if (font == nullptr || text.empty())
    return {w, h};  // not kept: a font that failed may be found later
  TTF_SizeUTF8(font, text.c_str(), &w, &h);
  // At the default capacity of 512 this allows 2048 measured sizes.
  if (sizes_.size() >= capacity_ * 4)
    sizes_.clear();  // texts change (counters): the oldest are not worth keeping one by one
  sizes_.emplace(asked, SDL_Point{w, h});
  return {w, h};
}

TextTexture TextCache::Render(const std::string& text, const TextStyle& style) {
  TTF_Font* font = Font(style.size, style.bold);
  if (font == nullptr || text.empty())
    return {};
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surface = nullptr;
  if (style.wrapWidth > 0) {
    static constexpr int kAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                     TTF_WRAPPED_ALIGN_RIGHT};
    // The alignment is a setting of the font, which other styles share, so it is set before each
    // wrapped render. kAlign follows the order of the Align enum.
    TTF_SetFontWrappedAlign(font, kAlign[static_cast<int>(style.align)]);
    surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                             static_cast<Uint32>(style.wrapWidth));
  } else {
    surface = TTF_RenderUTF8_Blended(font, text.c_str(), white);
  }
  if (surface == nullptr)
    return {};
  TextTexture out{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
  // The width and height were copied into `out` above, so the surface can go now.
  SDL_FreeSurface(surface);
  if (out.texture != nullptr)
    SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
  return out;
}

TextTexture TextCache::Get(const std::string& text, const TextStyle& asked) {
  TextStyle style = asked;
  style.size = std::clamp(style.size, kMinTextSize, kMaxTextSize);
  // Without wrapping, alignment changes no pixels, so it is fixed here, and any width of 0 or less
  // becomes 0. Requests that differ only in these then share one texture.
  if (style.wrapWidth <= 0)
    style = {style.size, style.bold, 0, TextStyle::Align::Center};  // alignment is the caller's
  Key key{text, style};
  if (auto it = index_.find(key); it != index_.end()) {
    entries_.splice(entries_.begin(), entries_, it->second);
    return it->second->text;
  }
  // Makes room before inserting, so the new entry cannot be the one evicted. The constructor keeps
  // the capacity at 1 or more, so the list is not empty when Evict runs.
  while (entries_.size() >= capacity_)
    Evict();
  entries_.push_front({key, Render(text, style)});
  index_[std::move(key)] = entries_.begin();
  return entries_.front().text;
}

void TextCache::Evict() {
  Entry& last = entries_.back();
  if (last.text.texture != nullptr)
    SDL_DestroyTexture(last.text.texture);
  // Erased before the pop, because the key lives in the entry being removed.
  index_.erase(last.key);
  entries_.pop_back();
}

}  // namespace mergefort::client
