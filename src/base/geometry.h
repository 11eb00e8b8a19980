#pragma once
// The main window's position, size and state, kept per user apart from the
// settings file ("Quarnwick Online", section "FormSize"), in twips.

#include <string>

class GeometryStore {
 public:
  virtual ~GeometryStore() = default;
  virtual std::string Read(const std::string& key, const std::string& defaultValue) = 0;
  virtual void Write(const std::string& key, const std::string& value) = 0;
};

enum class WindowState { Normal = 0, Minimised = 1, Maximised = 2 };

struct TwipRect {
  long left = 0, top = 0, width = 0, height = 0;
  bool operator==(const TwipRect&) const = default;
};

// Readable test failures.
template <typename Stream>
Stream& operator<<(Stream& out, const TwipRect& r) {
  out << "{" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << "}";
  return out;
}

struct RestoredGeometry {
  TwipRect rect;
  bool maximised = false;
};

// Normal: the four values and "0"; maximised: "2" alone; minimised: nothing.
void SaveWindowGeometry(GeometryStore& store, WindowState state, const TwipRect& rect);
// Defaults are 5 % and 90 % of the screen; a minimised state is never restored.
RestoredGeometry RestoreWindowGeometry(GeometryStore& store, long screenWidth, long screenHeight);
