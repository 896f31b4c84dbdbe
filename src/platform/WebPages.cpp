/*
 * Looks a page name up in the settings' table and passes the address found there, never the name
 * itself, to the engine to open.
 */
#include "platform/WebPages.h"

#include <string>

#include "engine/Engine.h"
#include "platform/ServiceSettings.h"

namespace mergefort {

bool WebPages::Open(std::string_view pageName) {
  const auto& pages = ServiceSettings::Get().webPages;
  auto it = pages.find(pageName);
  if (it == pages.end()) {
    engine::Engine::Get().log().Error("web page \"" + std::string(pageName) +
                                      "\" is not among the settings' web pages; nothing opened");
    return false;
  }
  return engine::Engine::Get().OpenURL(it->second);
}

}  // namespace mergefort
