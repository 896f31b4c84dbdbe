#include "engine/JsonLineWriter.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace {

using nlohmann::json;

// The writer keeps one buffer and one serializer: each text must be the document's own, as dump()
// writes it, whatever was written before it (a longer line, a string that is not UTF-8).
TEST(JsonLineWriter, EachTextIsTheDocumentsOwnAsDumpWritesIt) {
  constexpr auto kReplace = json::error_handler_t::replace;
  engine::JsonLineWriter writer(kReplace);
  const json documents[] = {
      json{{"kind", "event"}, {"name", std::string(300, 'x')}, {"time", 1.5}, {"seq", 7}},
      json{{"a", 1}},
      json{{"bad", std::string("caf\xC3", 4)}, {"nested", {{"list", {1, 2.25, "three"}}}}},
      json::array(),
      json{{"unicode", "\xE2\x82\xAC and \"quotes\" and \\ and \n"}, {"big", 1e300}},
      json{{"a", 1}},
  };
  for (const json& document : documents) {
    SCOPED_TRACE(document.dump(-1, ' ', false, kReplace));
    EXPECT_EQ(writer.Write(document), document.dump(-1, ' ', false, kReplace));
  }
}

TEST(JsonLineWriter, AStringThatIsNotUtf8IsRefusedAsDumpRefusesItWhenStrict) {
  engine::JsonLineWriter writer(json::error_handler_t::strict);
  EXPECT_THROW(writer.Write(json{{"bad", std::string("\xFF")}}), json::type_error);
  EXPECT_EQ(writer.Write(json{{"good", 1}}), R"({"good":1})");
}

}  // namespace
