// Reads arbitrary bytes as a preferences file. Whatever decodes must survive a write and a read
// unchanged, down to the bits of its floats.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/PrefsFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::PrefMap values;
  std::string error;
  if (!engine::DecodePrefs({data, size}, &values, &error)) {
    if (error.empty() || !values.empty())
      std::abort();  // a refusal must say why and give nothing
    return 0;
  }
  const std::vector<uint8_t> written = engine::EncodePrefs(values);
  engine::PrefMap reread;
  if (!engine::DecodePrefs(written, &reread, &error) || engine::EncodePrefs(reread) != written)
    std::abort();
  return 0;
}
