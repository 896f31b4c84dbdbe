// Helpers for tests of the UI: building widgets at screen positions and driving the pointer
// through the engine's input phase, as a host does.
#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "support/TestEngine.h"

namespace mergefort::testing {

// An object at a local pixel position under `parent` (none: the scene root) with a T of w x h.
template <class T>
T* AddWidget(const std::string& name, engine::GameObject* parent, engine::Vec2 position, float w,
             float h) {
  engine::GameObject* o = engine::GameObject::Create(name, parent);
  o->transform().SetLocalPosition({position.x, position.y, 0});
  T* widget = o->AddComponent<T>();
  widget->width = w;
  widget->height = h;
  return widget;
}

// One pointer event, applied by the next frame.
inline void Pointer(engine::Engine& engine, engine::PointerEvent::Kind kind, engine::Vec2 at) {
  engine.input().QueuePointer({kind, at});
  engine.Step(kFrame);
}
inline void Down(engine::Engine& e, engine::Vec2 at) {
  Pointer(e, engine::PointerEvent::Kind::Down, at);
}
inline void Move(engine::Engine& e, engine::Vec2 at) {
  Pointer(e, engine::PointerEvent::Kind::Move, at);
}
inline void Up(engine::Engine& e, engine::Vec2 at) {
  Pointer(e, engine::PointerEvent::Kind::Up, at);
}
inline void Tap(engine::Engine& e, engine::Vec2 at) {
  Down(e, at);
  Up(e, at);
}

}  // namespace mergefort::testing
