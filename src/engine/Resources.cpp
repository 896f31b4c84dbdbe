// Loading and caching of resources by path. Everything here reads; nothing writes into the data
// folder.
#include "engine/Resources.h"

#include <filesystem>
#include <mutex>

#include "engine/FileRead.h"
#include "engine/JsonText.h"
#include "engine/Log.h"

namespace engine {

namespace {

constexpr size_t kMaxResourceBytes = 64 << 20;  // tables and templates are a few KB each

// Templates parsed by any session of this process, by file. A process that opens session after
// session on the same data (the simulator's runs and studies, the tests) would otherwise parse
// every template again in each. An entry is used only for the very text it was parsed from, so
// a file that changed between sessions is parsed afresh; a malformed one is never kept, so each
// session reports it.
class ParsedTemplates {
 public:
  std::shared_ptr<const Template> Find(const std::string& file, std::string_view path,
                                       const std::string& text) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(file);
    if (it == entries_.end() || it->second.parsed->path != path || it->second.text != text)
      return nullptr;
    return it->second.parsed;
  }
  void Keep(const std::string& file, std::string text, std::shared_ptr<const Template> parsed) {
    std::lock_guard lock(mutex_);
    entries_[file] = Entry{std::move(text), std::move(parsed)};
  }

 private:
  struct Entry {
    std::string text;
    std::shared_ptr<const Template> parsed;
  };
  std::mutex mutex_;
  std::map<std::string, Entry, std::less<>> entries_;
};

ParsedTemplates& ProcessTemplates() {
  static ParsedTemplates templates;
  return templates;
}

}  // namespace

TemplateContext TemplateContext::OfTemplate(std::string_view resource, Log& log) {
  return TemplateContext(OfResource{}, resource, log);
}

std::string TemplateContext::path() const {
  return resource_.empty() ? path_ : std::string(resource_) + ".json";
}

void TemplateContext::Error(std::string_view message) {
  ++errors;
  std::string line = path() + ": ";
  if (const std::string object = ObjectPath(); !object.empty())
    line += object + ": ";
  line += message;
  log_.Error(line);
}

void ComponentRegistry::Register(std::string typeName, Factory factory) {
  factories_[std::move(typeName)] = std::move(factory);
}

const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view typeName) const {
  auto it = factories_.find(typeName);
  return it == factories_.end() ? nullptr : &it->second;
}

Resources::Resources(std::string dataDir, Log& log) : dataDir_(std::move(dataDir)), log_(log) {}

Resources::~Resources() = default;

bool Resources::IsValidPath(std::string_view path) {
  if (path.empty() || path.front() == '/')
    return false;
  for (const char c : path) {
    if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      return false;
  }
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos)
      slash = path.size();
    const std::string_view name = path.substr(start, slash - start);
    if (name.empty() || name == "." || name == "..")
      return false;
    start = slash + 1;
  }
  return true;
}

bool Resources::CheckPath(std::string_view path) {
  if (IsValidPath(path))
    return true;
  log_.Error("resource path refused: \"" + std::string(path) +
             "\" (must be relative to the data folder, without \"..\" or backslashes)");
  return false;
}

Resources::ReadResult Resources::ReadFile(std::string_view path, std::string* out) {
  if (!CheckPath(path))
    return ReadResult::Failed;
  const std::string file = (std::filesystem::path(dataDir_) / std::string(path)).string();
  FileRead read = ReadWholeFile(file, {.maxBytes = kMaxResourceBytes, .what = "a resource"});
  // Only a regular file is a resource; anything else under its name is as good as none.
  if (read.fault == FileFault::Missing || read.fault == FileFault::NotRegular)
    return ReadResult::Missing;
  if (!read.ok()) {
    log_.Error("resource " + std::string(path) + ": cannot read: " + read.problem);
    return ReadResult::Failed;
  }
  *out = std::move(read.bytes);
  return ReadResult::Ok;
}

std::shared_ptr<const std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
  if (auto it = bytes_.find(path); it != bytes_.end())
    return it->second;
  std::string data;
  if (ReadFile(path, &data) != ReadResult::Ok)
    return nullptr;
  auto bytes = std::make_shared<const std::vector<uint8_t>>(data.begin(), data.end());
  bytes_.emplace(std::string(path), bytes);
  return bytes;
}

std::optional<nlohmann::json> Resources::ReadJson(std::string_view path) {
  if (!CheckPath(path))
    return std::nullopt;
  const std::string file = std::string(path) + ".json";
  std::string text;
  if (ReadFile(file, &text) != ReadResult::Ok)
    return std::nullopt;
  return ParseJsonText(text, file, log_);
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(std::string_view path) {
  auto json = ReadJson(path);
  if (!json)
    return nullptr;
  return std::make_shared<const nlohmann::json>(std::move(*json));
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) {
  if (auto it = templates_.find(path); it != templates_.end())
    return it->second;
  if (!CheckPath(path))
    return nullptr;
  const std::string file = std::string(path) + ".json";
  std::string text;
  if (ReadFile(file, &text) != ReadResult::Ok)
    return nullptr;
  const std::string key = (std::filesystem::path(dataDir_) / file).string();
  std::shared_ptr<const Template> tmpl = ProcessTemplates().Find(key, path, text);
  if (tmpl == nullptr) {
    auto json = ParseJsonText(text, file, log_);
    if (!json)
      return nullptr;
    tmpl = std::make_shared<const Template>(Template{std::string(path), std::move(*json)});
    ProcessTemplates().Keep(key, std::move(text), tmpl);
  }
  templates_.emplace(std::string(path), tmpl);
  return tmpl;
}

void Resources::UnloadUnused() {
  std::erase_if(bytes_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace engine
