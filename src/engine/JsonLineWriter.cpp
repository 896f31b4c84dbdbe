/*
 * Dumps each document through one serializer into one string, cleared first because the serializer
 * would otherwise add to the previous text.
 */
#include "engine/JsonLineWriter.h"

namespace engine {

JsonLineWriter::JsonLineWriter(nlohmann::json::error_handler_t onBadText)
    : serializer_(nlohmann::detail::output_adapter<char, std::string>(text_), ' ', onBadText) {}

std::string_view JsonLineWriter::Write(const nlohmann::json& document) {
  text_.clear();
  serializer_.dump(document, /*pretty_print=*/false, /*ensure_ascii=*/false, /*indent_step=*/0);
  return text_;
}

}  // namespace engine
