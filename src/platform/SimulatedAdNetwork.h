// The stand-in for the ad-mediation service: one rewarded video at a time. A video becomes
// available kLoadSeconds after the network may load one (the host's ads are on) and again after
// each video is over. Showing one plays it for kVideoSeconds; how it ends is the host's
// (PlatformState::videoOutcome): watched to the end (the rewarded notice, then the closed one),
// closed at once (the closed notice alone) or not shown (the show-failed notice). A viewer may skip
// a video that plays (the client's overlay does): the closed notice alone.
//
// The notices reach the subscribed handlers on the main thread, from Deliver, which the service
// wrapper calls every frame; a notice caused by a call is never delivered inside that call, and
// never in the frame of the call. State belongs to the session: a session that ends with a video
// playing takes it along unreported, as a killed app never hears how its video ended.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace mergefort {

class SimulatedAdNetwork {
 public:
  static constexpr float kLoadSeconds = 2;    // to load the next video
  static constexpr float kVideoSeconds = 5;   // a video's length
  static constexpr int kNoFillCode = 509;     // show-failed: nothing loaded to show
  static constexpr int kShowErrorCode = 520;  // show-failed: the video would not play

  // The service's notifications, as a wrapper subscribes to them.
  struct Handlers {
    std::function<void()> rewarded;  // the viewer earned the reward
    std::function<void()> closed;    // the video went away, watched or not
    std::function<void(int code, const std::string& description)> showFailed;
    std::function<void(bool available)> availabilityChanged;
    std::function<void()> impression;  // the video began to show
  };

  // What the network is doing, for the state dump.
  struct Status {
    bool available = false;  // a video is loaded and may be shown
    float loadLeft = 0;      // seconds until the next video is loaded
    bool showing = false;    // a video is on screen
    float videoLeft = 0;     // seconds of it still to play
    int shown = 0;           // videos shown this session
    int pendingNotices = 0;  // notices not yet delivered
    bool paused = false;     // the app is in the background
  };

  // The handlers of `owner`, replacing those subscribed before; Unsubscribe drops them if they are
  // still `owner`'s.
  static void Subscribe(const void* owner, Handlers handlers);
  static void Unsubscribe(const void* owner);
  [[nodiscard]] static bool IsRewardedVideoAvailable();
  static void ShowRewardedVideo();
  static void OnApplicationPause(bool paused);

  // Lets `seconds` of real time pass for the load and the playing video, then hands the notices
  // that are due to the handlers, in the order they arose.
  static void Deliver(float seconds);

  // For the viewer.
  [[nodiscard]] static bool IsShowing();
  [[nodiscard]] static float VideoSecondsLeft();
  static void Skip();  // closes the playing video before its reward

  [[nodiscard]] static Status CurrentStatus();
};

}  // namespace mergefort
