// `mergefort screenshot OUT.png [--script S]`: runs the script headless (as `run` would), then
// draws the game's screen offscreen at 540x960 and writes it as a PNG. Needs no display.
#pragma once

#include <iosfwd>

#include "app/ClientEntry.h"

namespace mergefort::client {

int TakeScreenshot(const ScreenshotRequest& request, std::ostream& out, std::ostream& err);

}  // namespace mergefort::client
