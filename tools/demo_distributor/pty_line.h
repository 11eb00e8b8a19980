#pragma once
// The modem's end of the serial line: the master side of a pseudo-terminal. The
// program opens the slave side as its serial device.

#include <cstdint>
#include <string>

class PtyLine {
 public:
  PtyLine() = default;
  ~PtyLine();
  PtyLine(const PtyLine&) = delete;
  PtyLine& operator=(const PtyLine&) = delete;

  // Creates the pseudo-terminal with a raw line; false with `error` set on failure.
  bool Create(std::string& error);
  // The device the program opens, for example /dev/pts/3.
  const std::string& devicePath() const { return devicePath_; }

  // Waits up to `timeoutMs` for bytes from the program, or for room to write when
  // `wantWrite`, and appends what came to `bytes`. Tells whether the program has the
  // device open.
  bool Poll(int timeoutMs, std::string& bytes, bool wantWrite = false);
  // Writes what the line takes now without waiting; returns the count written.
  std::size_t Write(const std::string& bytes);
  std::size_t Write(const char* bytes, std::size_t size);

 private:
  int master_ = -1;
  std::string devicePath_;
};

// Milliseconds of a monotonic clock.
std::int64_t NowMs();
