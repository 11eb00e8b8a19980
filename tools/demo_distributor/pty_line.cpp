#include "pty_line.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

PtyLine::~PtyLine() {
  if (master_ >= 0) close(master_);
}

bool PtyLine::Create(std::string& error) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
    error = std::strerror(errno);
    return false;
  }
  const char* name = ptsname(master_);
  if (!name) {
    error = std::strerror(errno);
    return false;
  }
  devicePath_ = name;
  // A raw line from the start: no echo, no line editing, no CR/LF translation,
  // whatever the program sets when it opens the device.
  const int slave = open(name, O_RDWR | O_NOCTTY);
  if (slave >= 0) {
    termios settings{};
    if (tcgetattr(slave, &settings) == 0) {
      cfmakeraw(&settings);
      tcsetattr(slave, TCSANOW, &settings);
    }
    close(slave);
  }
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  return true;
}

bool PtyLine::Poll(int timeoutMs, std::string& bytes, bool wantWrite) {
  pollfd fd{master_, static_cast<short>(POLLIN | (wantWrite ? POLLOUT : 0)), 0};
  const int ready = poll(&fd, 1, timeoutMs);
  if (ready <= 0) return true;
  if (fd.revents & POLLIN) {
    char buffer[4096];
    for (;;) {
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n > 0) {
        bytes.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      break;
    }
  }
  // With no one holding the slave side open the master reports a hang-up.
  if (fd.revents & POLLHUP) {
    if (!(fd.revents & POLLIN)) usleep(static_cast<useconds_t>(timeoutMs) * 1000);
    return false;
  }
  return true;
}

std::size_t PtyLine::Write(const std::string& bytes) { return Write(bytes.data(), bytes.size()); }

std::size_t PtyLine::Write(const char* bytes, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = write(master_, bytes + done, size - done);
    if (n <= 0) break;  // the line is full for now, or the program closed it
    done += static_cast<std::size_t>(n);
  }
  return done;
}
