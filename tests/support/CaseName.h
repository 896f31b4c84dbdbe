// The name gtest gives each case of a value-parameterised test: the case's `name`, with every
// character that is neither a letter nor a digit made '_'.
#pragma once

#include <cctype>
#include <string>

namespace mergefort::testing {

struct CaseName {
  template <class ParamInfo>
  std::string operator()(const ParamInfo& info) const {
    std::string name = info.param.name;
    for (char& ch : name) {
      if (!std::isalnum(static_cast<unsigned char>(ch)))
        ch = '_';
    }
    return name;
  }
};

}  // namespace mergefort::testing
