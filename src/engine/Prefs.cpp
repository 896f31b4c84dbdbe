/*
 * Keeps preferences in a map and writes the whole map through PrefsFile once a change has waited
 * long enough. The setters meet in Put, which ignores a value equal to the stored one; a real
 * change marks the store dirty as of the last Tick. Tick moves the clock on and calls Flush when
 * the delay is up, and Flush clears the mark only after a write that worked. Without a save folder
 * there is no file and the mark is never set.
 */
#include "engine/Prefs.h"

#include <chrono>
#include <cstdint>

#include "engine/BitCast.h"
#include "engine/Log.h"

namespace engine {

namespace {

// Floats compare by their bits, so that storing -0 over 0 or a NaN over itself is seen exactly.
bool SameValue(const PrefValue& a, const PrefValue& b) {
  // Types are compared first, so the std::get below cannot throw.
  if (a.index() != b.index())
    return false;
  if (const float* f = std::get_if<float>(&a))
    return engine::BitCast<uint32_t>(*f) == engine::BitCast<uint32_t>(std::get<float>(b));
  return a == b;
}

template <class T>
const T* Find(const PrefMap& values, std::string_view key) {
  auto it = values.find(key);
  // get_if gives null for another type, so a wrong type looks like a missing key to the getters.
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

Prefs::Prefs(std::string saveDir, Log& log, AutosaveClock autosave)
    : saveDir_(std::move(saveDir)), log_(log), autosave_(autosave) {
  if (autosave_ == AutosaveClock::WallTime) {
    // Counting from construction starts this clock near 0, where now_ starts too.
    wallSeconds = [start = std::chrono::steady_clock::now()] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
  }
  if (saveDir_.empty())
    return;
  file_ = std::make_unique<PrefsFile>(saveDir_, log_);
  values_ = file_->Read();
}

Prefs::~Prefs() {
  // The members are still alive here, so the write and its hooks can use them.
  Flush();
}

int Prefs::GetInt(std::string_view key, int fallback) const {
  const int* v = Find<int>(values_, key);
  return v != nullptr ? *v : fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) const {
  const float* v = Find<float>(values_, key);
  return v != nullptr ? *v : fallback;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
  const std::string* v = Find<std::string>(values_, key);
  return v != nullptr ? *v : std::string(fallback);
}

bool Prefs::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void Prefs::Set(std::string_view key, PrefValue value) {
  Put(key, std::move(value));
}

void Prefs::SetInt(std::string_view key, int value) {
  Put(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
  Put(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

void Prefs::Put(std::string_view key, PrefValue value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (!SameValue(it->second, value)) {
    it->second = std::move(value);
  } else {
    return;
  }
  Changed();
}

void Prefs::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end())
    return;
  values_.erase(it);
  Changed();
}

void Prefs::DeleteAll() {
  if (values_.empty())
    return;
  values_.clear();
  Changed();
}

void Prefs::Changed() {
  // Only the first unsaved change sets the time, so steady changes cannot put the write off: with
  // changes at 10.0 and 10.9, the first Tick at 11.0 or later writes both.
  if (!file_ || dirty_)
    return;
  dirty_ = true;
  dirtySince_ = now_;
}

void Prefs::Tick(double unscaledTime) {
  now_ = autosave_ == AutosaveClock::WallTime ? wallSeconds() : unscaledTime;
  if (dirty_ && now_ - dirtySince_ >= kAutosaveDelay)
    Flush();
}

void Prefs::Flush() {
  if (!dirty_)
    return;
  // Dirty implies a file, as Changed sets the mark only with one, so file_ needs no check.
  if (onWriteBegin)
    onWriteBegin(values_);
  const bool ok = file_->Write(values_);
  if (ok)
    dirty_ = false;
  else
    dirtySince_ = now_;  // logged by the file; try again after another delay
  if (onWriteEnd)
    onWriteEnd(ok);
}

PrefsFile::Loaded Prefs::loaded() const {
  return file_ ? file_->loaded() : PrefsFile::Loaded::Nothing;
}

const std::string& Prefs::refusal() const {
  // Static, because the caller gets a reference that must outlive this call.
  static const std::string kNone;
  return file_ ? file_->refusal() : kNone;
}

const std::string& Prefs::lastWriteError() const {
  static const std::string kNone;
  return file_ ? file_->lastError() : kNone;
}

}  // namespace engine
