/*
 * Each method is one call into the page's storage object, which holds the state, so nothing is
 * cached on this side.
 */
#include "web/BrowserSave.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, mf_save_writable, (), {
  return Module.page.storage.writable ? 1 : 0;
});

EM_JS(void, mf_save_load_error, (char* text, int size), {
  stringToUTF8(Module.page.storage.loadError || "", text, size);
});

EM_JS(void, mf_save_flush, (), {
  Module.page.storage.flush();
});
// clang-format on

namespace mergefort::web {

bool BrowserSave::writable() {
  return mf_save_writable() != 0;
}

std::string BrowserSave::loadError() {
  // The buffer takes 512 bytes with the terminator; stringToUTF8 cuts a longer message to fit.
  char text[512];
  mf_save_load_error(text, sizeof text);
  return text;
}

void BrowserSave::Flush() {
  mf_save_flush();
}

}  // namespace mergefort::web
