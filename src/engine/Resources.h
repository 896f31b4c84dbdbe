// Resources by path over the data folder. (Being written.)
#pragma once

#include <string>

namespace engine {

class Log;

class Resources {
 public:
  Resources(std::string dataDir, Log& log) : dataDir_(std::move(dataDir)), log_(log) {}
  const std::string& dataDir() const { return dataDir_; }

 private:
  std::string dataDir_;
  Log& log_;
};

}  // namespace engine
