// Audio channels over a backend. (Being written.)
#pragma once

#include <memory>

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
};

class Audio {
 public:
  explicit Audio(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

 private:
  std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
