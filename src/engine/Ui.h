// The UI system: widgets, the UI ray cast and pointer routing. (Being written.)
#pragma once

namespace engine {

class Engine;

class Ui {
 public:
  explicit Ui(Engine& engine) : engine_(engine) {}

 private:
  Engine& engine_;
};

}  // namespace engine
