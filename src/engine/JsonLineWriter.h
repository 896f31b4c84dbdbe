// Writes JSON documents as compact one-line texts into a buffer kept from one document to the
// next: the very text of nlohmann::json::dump() without indent, for a writer of many small lines
// (a journal) that would otherwise make a new string and a new serializer for each.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class JsonLineWriter {
 public:
  // `onBadText`: what to do with a string that is not UTF-8, as dump()'s error handler.
  explicit JsonLineWriter(nlohmann::json::error_handler_t onBadText);
  JsonLineWriter(const JsonLineWriter&) = delete;
  JsonLineWriter& operator=(const JsonLineWriter&) = delete;

  // The text of `document`, good until the next Write.
  std::string_view Write(const nlohmann::json& document);

 private:
  std::string text_;
  // The library's own serializer, which dump() makes for each call; it appends to text_.
  nlohmann::detail::serializer<nlohmann::json> serializer_;
};

}  // namespace engine
