/*
 * Hashes a folder in two passes: it first collects the relative paths of all regular files, then
 * feeds each path and its bytes into one running FNV-1a hash. Renaming a file therefore changes
 * the input just as editing it does.
 */
#include "app/sim/study/DataFingerprint.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace mergefort::sim {

namespace {

class Fnv1a64 {
 public:
  void Add(const char* bytes, size_t size) {
    for (size_t i = 0; i < size; ++i) {
      hash_ ^= static_cast<unsigned char>(bytes[i]);
      hash_ *= 0x100000001b3ull;
    }
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

Result<std::string> DataFingerprint(const std::string& dataDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<std::string> files;
  for (fs::recursive_directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec))
      files.push_back(fs::relative(it->path(), dataDir, ec).generic_string());
  if (ec)
    return Failure{"cannot read the data folder " + dataDir + ": " + ec.message()};
  // Directory iteration has no specified order, so without the sort equal folders could give
  // different fingerprints.
  std::sort(files.begin(), files.end());
  Fnv1a64 hash;
  for (const std::string& file : files) {
    std::ifstream in(fs::path(dataDir) / file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    if (!in && !in.eof())
      return Failure{"cannot read " + file + " in the data folder " + dataDir};
    // Without that zero, a file "a" holding "bc" and a file "ab" holding "c" would feed in the
    // same bytes.
    hash.Add(file.c_str(), file.size() + 1);  // the terminating zero ends the name
    hash.Add(bytes.data(), bytes.size());
  }
  char text[32];
  // Padding with zeros keeps the width at 16 digits for small hash values too.
  std::snprintf(text, sizeof text, "fnv1a64:%016llx",
                static_cast<unsigned long long>(hash.value()));
  return std::string(text);
}

}  // namespace mergefort::sim
