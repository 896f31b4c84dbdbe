// The web pages the game links to (privacy, terms of service), opened in the device's browser by
// name. Only the addresses of the settings (platform/ServiceSettings.h) are ever opened, so no
// text from elsewhere (a stored value, a message) can choose what the browser is sent to.
#pragma once

#include <string_view>

namespace mergefort {

class WebPages {
 public:
  static constexpr std::string_view Privacy = "privacy";
  static constexpr std::string_view Service = "service";

  // Opens the page of that name from the settings; false, with an error logged, when the settings
  // have no such page or the browser could not open it.
  static bool Open(std::string_view pageName);
};

}  // namespace mergefort
