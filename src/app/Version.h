#pragma once

namespace mergefort {
const char* Version();  // the app's version string, from the build
}
