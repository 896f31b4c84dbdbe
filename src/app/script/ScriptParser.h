// The script language of `mergefort run`: one command a line; `#` at the start of a line or after
// a blank starts a comment; blank lines are skipped; a word may be "double quoted" to hold blanks
// (an object path such as "UI Root/MainView"); inside quotes \" is a quote, \\ a backslash and
// \xHH the byte of two hex digits (any byte, a line break too). Time is game time.
//
//   seed N | clock T        random seed / fake UTC clock (ISO-8601 or Unix seconds) of the next
//                           session: before start, or after quit
//   start [loading]         boot the game, through its loading screen; implied by any command
//                           that needs it running. With "loading" it stays on the loading
//                           screen, which hands over to the game in the frames that follow
//   wait S | frames N       advance S seconds (in 1/30 s frames) / N frames
//   tap PATH                press and release at the centre of the widget at PATH
//   click X Y | press X Y | move X Y | release X Y    pointer events at a screen point
//   drag FROM TO            press, 8 moves, release; FROM/TO: cell:N, a PATH, or X,Y
//   key escape              the back key
//   pause | resume | quit | restart     app lifecycle; restart = quit, then start on the same save
//   away S                  move the clock S seconds while paused or closed
//   ads on|off | video reward|fail|showfail | network on|off | messaging on|off
//                           the outside world: whether the ad network has videos (each loads in
//                           2 s), how every video shown from then on ends (reward: watched for its
//                           5 s, then rewarded; fail: closed at once; showfail: not shown), the
//                           device's reachability, whether messaging finds its dependencies
//   rate N                  answer the showing rate-this-game prompt with N stars (1 to 5)
//   pref KEY int|float|string VALUE     store a preference while the game is not running (a
//                           float may also be nan, inf or -inf)
//   require-empty-save      fail unless the save holds nothing yet: a recorded session
//                           (`mergefort play --record`) starts from the save it wrote down
//   platform-screens on|off show the platform's screens as the desktop window does: the
//                           rate-this-game prompt as a dialog that taps land on, and a playing
//                           video over the game with its skip button (default off: `rate N`,
//                           and `video` alone says how a video ends)
//   dump [FILE] [--ui]      write the state as JSON (standard output without FILE)
//   expect POINTER OP VALUE assert on the state: JSON pointer, one of == != < <= > >= contains,
//                           VALUE as JSON if it reads as JSON, else as text
//
// Each pointer event and key press is a frame of its own. seed, clock, pref, require-empty-save,
// platform-screens, away, ads, video and network set up the world and do not start the game. The
// whole script is parsed before anything runs, so a bad last line stops the run before the first
// one.
#pragma once

#include <string_view>

#include "app/Result.h"
#include "app/script/Script.h"

namespace mergefort::script {

// A week of game time per wait, frames or away: far beyond any scenario, and the frame count
// stays an int. Longer spans take several lines.
inline constexpr double kMaxWaitSeconds = 7 * 24 * 3600;
inline constexpr int kMaxFrames = static_cast<int>(kMaxWaitSeconds * 30);

// Failures read "LINE: message".
Result<Script> ParseScript(std::string_view text);

}  // namespace mergefort::script
