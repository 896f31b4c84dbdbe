// Audio channels (clip, volume, loop, play) over a backend: silent headless, SDL in the client.
// (The implementation is being written; the interface below is what other code may use.)
#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
};

class Audio {
 public:
  explicit Audio(std::unique_ptr<AudioBackend> backend);  // none: the silent backend
  ~Audio();

 private:
  std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
