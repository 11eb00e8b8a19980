/*
 * Saves the main window's placement into a key store and reads it back. Saving a normal window
 * writes its rectangle and "0", a maximised one writes only "2", and a minimised one writes
 * nothing. Because of this, the last normal rectangle stays in the store. Restoring rebuilds the
 * rectangle and reports maximised only for the exact text "2".
 */
#include "base/geometry.h"

#include <cmath>

#include "base/feedback.h"

void SaveWindowGeometry(GeometryStore& store, WindowState state, const TwipRect& rect) {
  switch (state) {
    case WindowState::Normal:
      store.Write("FormLeft", std::to_string(rect.left));
      store.Write("FormTop", std::to_string(rect.top));
      store.Write("FormWidth", std::to_string(rect.width));
      store.Write("FormHeight", std::to_string(rect.height));
      store.Write("WindowState", "0");
      break;
    case WindowState::Maximised:
      store.Write("WindowState", "2");
      break;
    case WindowState::Minimised:
      break;
  }
}

RestoredGeometry RestoreWindowGeometry(GeometryStore& store, long screenWidth, long screenHeight) {
  auto read = [&store](const char* key, double defaultValue) {
    // The default is rounded and passed as text, so an absent key parses the same way a stored one
    // does. The parsed value is rounded again, so a stored "1234.6" gives 1235.
    return std::lround(ParseNumber(store.Read(key, std::to_string(std::lround(defaultValue)))));
  };
  RestoredGeometry result;
  // For a screen 15360 twips wide, the left default is 768 and the width default is 13824.
  result.rect.left = read("FormLeft", 0.05 * screenWidth);
  result.rect.top = read("FormTop", 0.05 * screenHeight);
  result.rect.width = read("FormWidth", 0.9 * screenWidth);
  result.rect.height = read("FormHeight", 0.9 * screenHeight);
  result.maximised = store.Read("WindowState", "0") == "2";
  return result;
}
