/*
 * Turns analytics calls into AnalyticsCall records, kept in a capped in-memory queue and written
 * as lines to a journal. Each sending method builds a record and hands it to Record, which counts
 * it, journals it and then stores it. SendEvent alone also passes the event to the two services;
 * the other kinds are only recorded. The services, queue, count and journal live in one
 * AnalyticsState singleton rather than in the component.
 */
#include "analytics/AnalyticsEvent.h"

#include <array>
#include <charconv>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/Singleton.h"
#include "engine/CharConv.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/JournalFile.h"
#include "engine/JsonLineWriter.h"
#include "platform/RecordingAnalyticsService.h"

namespace mergefort {

namespace {

// Names come from data and code; one that is not UTF-8 is written with replacement characters
// rather than dropped.
constexpr auto kReplaceBadText = nlohmann::json::error_handler_t::replace;

// The session's services and record; a Singleton, so that the next session starts afresh.
struct AnalyticsState {
  // Both services start out non-null and UseServices ignores null replacements, so the code below
  // dereferences them without a check.
  std::unique_ptr<AnalyticsService> attribution =
      std::make_unique<RecordingAnalyticsService>(kAttributionServiceName);
  std::unique_ptr<AnalyticsService> usageStats =
      std::make_unique<RecordingAnalyticsService>(kUsageStatsServiceName);
  std::deque<AnalyticsCall> calls;
  // Keeps counting after the queue starts dropping old calls, and doubles as the journal's "seq".
  int64_t callCount = 0;
  std::unique_ptr<engine::JournalFile> journal;      // opened with the session's first call
  nlohmann::json line;                               // the journal line being written
  engine::JsonLineWriter lineText{kReplaceBadText};  // its text, kept from line to line
};

AnalyticsState& State() {
  return Singleton<AnalyticsState>::GetSingleton();
}

// Sets a JSON string in place, so that a slot that held one keeps its storage.
void SetText(nlohmann::json& slot, std::string_view text) {
  // A key that operator[] has just created holds null, so its first use takes the else branch.
  if (slot.is_string())
    slot.get_ref<std::string&>().assign(text);
  else
    slot = std::string(text);
}

// The journal line of a call, written into `line`, which is kept from call to call: its keys
// and strings are filled in place instead of being made again for every event.
void FillCallLine(nlohmann::json& line, const AnalyticsCall& call, int64_t seq, engine::Engine& e) {
  if (!line.is_object())
    line = nlohmann::json::object();
  line["seq"] = seq;
  line["frame"] = e.time().frameCount;
  line["time"] = e.time().time;
  SetText(line["kind"], AnalyticsCallKindName(call.kind));
  SetText(line["name"], call.name);
  // Because the line is reused, a missing value has to be erased: a level failure with "120"
  // followed by a level start would otherwise show "120" again.
  if (!call.value.empty())
    SetText(line["value"], call.value);
  else
    line.erase("value");
  if (!call.parameters.empty())
    line["parameters"] = call.parameters;
  else
    line.erase("parameters");
  nlohmann::json& services = line["services"];
  if (!services.is_array())
    services = nlohmann::json::array();
  auto& names = services.get_ref<nlohmann::json::array_t&>();
  // Shrinking drops names left by an earlier call, and growing adds nulls that SetText turns into
  // strings. After an event sent to two services, a level start writes an empty array.
  names.resize(call.services.size());
  for (size_t i = 0; i < names.size(); ++i)
    SetText(names[i], call.services[i]);
}

// Every call goes to the save folder's journal too, one JSON object a line, so that QA can read
// a whole session's events in order; a line with "kind": "session" starts each session. Without a
// save folder, or once the journal has gone quiet, no line is made at all.
void Journal(AnalyticsState& state, const AnalyticsCall& call) {
  // Without an engine the call is missing from the journal only; Record still counts and stores
  // it.
  engine::Engine* e = engine::Engine::TryGet();
  if (e == nullptr)
    return;
  if (state.journal == nullptr) {
    state.journal =
        std::make_unique<engine::JournalFile>(e->saveDir(), AnalyticsEvent::kJournalName, e->log());
    // Indent -1 gives compact output, and JSON escapes line breaks inside strings, so the record
    // stays on one line. It is appended before the line of the call that opened the journal.
    state.journal->Append(nlohmann::json{
        {"kind", "session"}, {"utcMs", e->clock().NowMs()}, {"version", e->version()}}
                              .dump(-1, ' ', false, kReplaceBadText));
  }
  if (!state.journal->accepting())
    return;
  FillCallLine(state.line, call, state.callCount, *e);
  state.journal->Append(state.lineText.Write(state.line));
}

// The count goes up before Journal reads it, so the session's first call has seq 1. The call is
// moved into the queue last, since Journal still needs its contents. Dropping the oldest entry
// first keeps the queue within kMaxRecordedCalls: five calls past that limit, the front is the
// sixth call.
void Record(AnalyticsCall call) {
  AnalyticsState& state = State();
  ++state.callCount;
  Journal(state, call);
  if (state.calls.size() == AnalyticsEvent::kMaxRecordedCalls)
    state.calls.pop_front();
  state.calls.push_back(std::move(call));
}

// Empty parts keep their separators, so "1", "2" and "" give "1:2:".
std::string Progression(std::string_view p1, std::string_view p2, std::string_view p3) {
  std::string joined(p1);
  joined.append(":").append(p2).append(":").append(p3);
  return joined;
}

// The shortest text that reads back as the same float, independent of the locale.
std::string AmountText(float amount) {
  std::array<char, 32> buffer{};
  // The returned pointer marks the end of the text, so the string is built from that range and not
  // from the whole buffer.
  const auto result = engine::FloatToChars(buffer.data(), buffer.data() + buffer.size(), amount);
  return std::string(buffer.data(), result.ptr);
}

// The currency becomes the call's name and the amount its value, while the item's id and type
// travel as parameters. The service list stays empty because no service is called.
void RecordResource(AnalyticsCallKind kind, std::string_view currency, float amount,
                    std::string_view itemType, std::string_view itemId) {
  Record({kind,
          std::string(currency),
          AmountText(amount),
          {{"itemId", std::string(itemId)}, {"itemType", std::string(itemType)}},
          {}});
}

}  // namespace

// These names become the journal's "kind". None of them is "session", so a reader can tell calls
// from session starts. The switch has no default, which lets compilers warn about an unhandled
// kind; a value outside the enum falls through to "unknown".
std::string_view AnalyticsCallKindName(AnalyticsCallKind kind) {
  switch (kind) {
    case AnalyticsCallKind::Event:
      return "event";
    case AnalyticsCallKind::EventById:
      return "eventById";
    case AnalyticsCallKind::LevelStart:
      return "levelStart";
    case AnalyticsCallKind::LevelComplete:
      return "levelComplete";
    case AnalyticsCallKind::LevelFail:
      return "levelFail";
    case AnalyticsCallKind::ResourceAdd:
      return "resourceAdd";
    case AnalyticsCallKind::ResourceSubtract:
      return "resourceSubtract";
  }
  return "unknown";
}

// The first component keeps the Instance slot. A later one destroys its own game object and
// returns before it can replace the first.
void AnalyticsEvent::Awake() {
  if (Instance != nullptr && Instance != this) {
    gameObject()->Destroy();
    return;
  }
  Instance.Set(this);
}

void AnalyticsEvent::OnDestroy() {
  // Passing this tells Clear which component is going; a duplicate turned away by Awake was never
  // set as Instance.
  Instance.Clear(this);
}

// Attribution gets the event before usage stats, and the names are listed in that same order.
// Recording comes last, so an exception from a service leaves the event uncounted and out of the
// journal.
void AnalyticsEvent::SendEvent(std::string_view eventName, const EventValues& eventValues) {
  AnalyticsState& state = State();
  AnalyticsCall call{AnalyticsCallKind::Event, std::string(eventName), {}, eventValues, {}};
  call.services.reserve(2);
  for (AnalyticsService* service : {state.attribution.get(), state.usageStats.get()}) {
    service->SendEvent(eventName, eventValues);
    call.services.emplace_back(service->ServiceName());
  }
  Record(std::move(call));
}

// An empty value is still recorded, but its journal line has no "value" key.
void AnalyticsEvent::SendEventByID(std::string_view eventId, std::string_view value) {
  Record({AnalyticsCallKind::EventById, std::string(eventId), std::string(value), {}, {}});
}

void AnalyticsEvent::LevelStartEvent(std::string_view levelName) {
  Record({AnalyticsCallKind::LevelStart, std::string(levelName), {}, {}, {}});
}

// Joins the three parts into one level name and forwards it, so both overloads leave the same kind
// of record. The joined string is a temporary that lives until the forwarded call returns.
void AnalyticsEvent::LevelStartEvent(std::string_view progression01, std::string_view progression02,
                                     std::string_view progression03) {
  LevelStartEvent(Progression(progression01, progression02, progression03));
}

void AnalyticsEvent::LevelCompleteEvent(std::string_view levelName) {
  Record({AnalyticsCallKind::LevelComplete, std::string(levelName), {}, {}, {}});
}

void AnalyticsEvent::LevelCompleteEvent(std::string_view progression01,
                                        std::string_view progression02,
                                        std::string_view progression03) {
  LevelCompleteEvent(Progression(progression01, progression02, progression03));
}

// The score is stored as decimal text because it shares the value field with other kinds: 120
// appears in the journal as the string "120".
void AnalyticsEvent::LevelFailEvent(std::string_view levelName, int score) {
  Record({AnalyticsCallKind::LevelFail, std::string(levelName), std::to_string(score), {}, {}});
}

void AnalyticsEvent::LevelFailEvent(std::string_view progression01, std::string_view progression02,
                                    std::string_view progression03, int score) {
  LevelFailEvent(Progression(progression01, progression02, progression03), score);
}

// Translates the enums to their names and forwards to the text overload, which does the recording.
void AnalyticsEvent::ResourceAddEvent(AnalyticsResourceCurrency currency, float amount,
                                      AnalyticsResourceItemType itemType,
                                      AnalyticsResourceItemId itemId) {
  ResourceAddEvent(AnalyticsResourceName(currency), amount, AnalyticsResourceName(itemType),
                   AnalyticsResourceName(itemId));
}

void AnalyticsEvent::ResourceAddEvent(std::string_view currency, float amount,
                                      std::string_view itemType, std::string_view itemId) {
  RecordResource(AnalyticsCallKind::ResourceAdd, currency, amount, itemType, itemId);
}

void AnalyticsEvent::ResourceSubtractEvent(AnalyticsResourceCurrency currency, float amount,
                                           AnalyticsResourceItemType itemType,
                                           AnalyticsResourceItemId itemId) {
  ResourceSubtractEvent(AnalyticsResourceName(currency), amount, AnalyticsResourceName(itemType),
                        AnalyticsResourceName(itemId));
}

// The amount's sign is left alone and the kind carries the direction, so subtracting 50 is
// recorded as 50, not -50.
void AnalyticsEvent::ResourceSubtractEvent(std::string_view currency, float amount,
                                           std::string_view itemType, std::string_view itemId) {
  RecordResource(AnalyticsCallKind::ResourceSubtract, currency, amount, itemType, itemId);
}

// A null argument keeps the current service, so one can be replaced alone. The replaced service is
// destroyed here, which invalidates references obtained earlier from the accessors below.
void AnalyticsEvent::UseServices(std::unique_ptr<AnalyticsService> attribution,
                                 std::unique_ptr<AnalyticsService> usageStats) {
  AnalyticsState& state = State();
  if (attribution)
    state.attribution = std::move(attribution);
  if (usageStats)
    state.usageStats = std::move(usageStats);
}

const AnalyticsService& AnalyticsEvent::attributionService() {
  return *State().attribution;
}

const AnalyticsService& AnalyticsEvent::usageStatsService() {
  return *State().usageStats;
}

// This is the live queue, not a snapshot: later calls append to it and may drop its front, so copy
// it to compare states.
const std::deque<AnalyticsCall>& AnalyticsEvent::RecordedCalls() {
  return State().calls;
}

// Can exceed the size of RecordedCalls, which holds just the latest calls.
int64_t AnalyticsEvent::CallCount() {
  return State().callCount;
}

// Empty without an engine or a save folder. The path is only put together here, so a result does
// not mean that the file exists yet.
std::string AnalyticsEvent::JournalPath() {
  const engine::Engine* e = engine::Engine::TryGet();
  if (e == nullptr || e->saveDir().empty())
    return {};
  return e->saveDir() + "/" + std::string(kJournalName);
}

}  // namespace mergefort
