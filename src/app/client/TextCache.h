// Rendered text as textures, for labels, world text and the glyphs of sprite looks. Text is
// rendered once in white and tinted when drawn, so one texture serves every colour and alpha;
// textures are kept by text, size, face and wrap width, the least recently used going first
// once the cache is full. Fonts are opened once per size and face.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <tuple>

#include "app/client/TextStyle.h"

namespace mergefort::client {

struct TextTexture {
  SDL_Texture* texture = nullptr;  // white on transparent; none for empty text
  int width = 0, height = 0;
};

class TextCache {
 public:
  static constexpr size_t kDefaultCapacity = 512;

  TextCache(SDL_Renderer* renderer, std::string regularFont, std::string boldFont,
            size_t capacity = kDefaultCapacity);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  bool fontsAvailable() const;  // false: text cannot be drawn (missing font file)
  const std::string& fontError() const { return fontError_; }  // why, when not available
  // Width and height of one line of text at a size, without rendering it.
  [[nodiscard]] SDL_Point Measure(const std::string& text, int size, bool bold);
  // The texture of `text` in `style`; valid until the next Get.
  [[nodiscard]] TextTexture Get(const std::string& text, const TextStyle& style);

 private:
  using Key = std::tuple<std::string, TextStyle>;
  struct Entry {
    Key key;
    TextTexture text;
  };
  TTF_Font* Font(int size, bool bold);
  TextTexture Render(const std::string& text, const TextStyle& style);
  void Evict();

  SDL_Renderer* renderer_;
  std::string paths_[2];
  std::string fontError_;
  size_t capacity_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  // Measured widths and heights: laying out a text costs more than looking it up, and every
  // label is measured every frame.
  std::map<std::tuple<std::string, int, bool>, SDL_Point, std::less<>> sizes_;
  std::list<Entry> entries_;  // most recently used first
  std::map<Key, std::list<Entry>::iterator> index_;
};

}  // namespace mergefort::client
