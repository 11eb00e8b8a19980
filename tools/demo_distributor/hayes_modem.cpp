/*
 * Emulates a Hayes-style modem between the computer's serial side and the demo host. In command
 * mode it collects AT lines and executes them, reporting results as words or numeric codes into a
 * buffer that TakeOutput drains. A dial asks onDial for the outcome, which Tick reports once its
 * delay has passed. After a connect, bytes go to onData until the +++ escape, which Tick completes
 * after the closing guard time; host bytes reach the output only while online. Tick has to be
 * called regularly for dial results and escapes to happen.
 */
#include "hayes_modem.h"

#include <cctype>

namespace {

// Numeric result codes of the basic and extended set.
constexpr int kOk = 0, kConnect = 1, kNoCarrier = 3, kError = 4, kNoDialTone = 6, kBusy = 7, kNoAnswer = 8;
constexpr int kVoice = 8;  // reported like NO ANSWER by modems without a code of its own

}  // namespace

std::string HayesModem::TakeOutput() {
  std::string out;
  // Swapping hands over the buffer and leaves it empty.
  out.swap(output_);
  return out;
}

void HayesModem::Result(const std::string& word, int code) {
  // The log sees the result even when quiet mode suppresses the output.
  Log(word);
  if (quiet_) return;
  if (verbose_)
    output_ += "\r\n" + word + "\r\n";
  else
    output_ += std::to_string(code) + "\r";
}

void HayesModem::FromComputer(const std::string& bytes, std::int64_t nowMs) {
  for (const char c : bytes) {
    if (online_)
      OnlineByte(c, nowMs);
    else
      CommandByte(c, nowMs);
    // Stamped after each byte, so OnlineByte's guard test measures the gap since the previous
    // byte.
    lastByteMs_ = nowMs;
  }
}

void HayesModem::OnlineByte(char c, std::int64_t nowMs) {
  // "+++" counts as the escape only with a guard time of silence before the first
  // plus, the pluses close together, and silence after the last (seen by Tick).
  if (c == '+' && ((pluses_ == 0 && nowMs - lastByteMs_ >= guardMs) ||
                   (pluses_ > 0 && pluses_ < 3 && nowMs - lastPlusMs_ < guardMs))) {
    ++pluses_;
    lastPlusMs_ = nowMs;
  } else {
    pluses_ = 0;
  }
  // The pluses are passed on to the host like any other byte.
  if (onData) onData(std::string(1, c));
}

void HayesModem::CommandByte(char c, std::int64_t nowMs) {
  if (dialling_) {
    // Any key aborts a dial in progress.
    dialling_ = false;
    Result("NO CARRIER", kNoCarrier);
    if (onHangUp) onHangUp();
    return;
  }
  if (echo_) output_ += c;
  // Until an A followed by a T, in either case, bytes are only echoed; the line starts after the
  // T.
  if (!inLine_) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (sawA_ && upper == 'T') {
      inLine_ = true;
      line_.clear();
    }
    sawA_ = upper == 'A';
    return;
  }
  if (c == '\r') {
    inLine_ = false;
    sawA_ = false;
    Execute(line_, nowMs);
    return;
  }
  if (c == '\b' || c == 127) {
    if (!line_.empty()) line_.pop_back();
    return;
  }
  // Spaces and line feeds are dropped, so "AT D 555" reads as D555.
  if (c != ' ' && c != '\n') line_ += c;
}

void HayesModem::Execute(const std::string& line, std::int64_t nowMs) {
  Log("AT" + line);
  std::size_t i = 0;
  // Reads the digits at i, giving 0 when there are none, as for a bare "E".
  auto number = [&]() {
    int value = 0;
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])))
      value = value * 10 + (line[i++] - '0');
    return value;
  };
  while (i < line.size()) {
    const char command = static_cast<char>(std::toupper(static_cast<unsigned char>(line[i++])));
    switch (command) {
      case 'D': {
        // The rest of the line is the dial string; "T" and "P" choose tone or pulse.
        std::string dialled;
        for (; i < line.size(); ++i) {
          const char d = line[i];
          // Only dialling characters are kept, so "T" and "P" are dropped from the number.
          if (std::isdigit(static_cast<unsigned char>(d)) || d == '*' || d == '#' || d == ',' || d == '-' ||
              d == 'W' || d == 'w')
            dialled += d;
        }
        if (inCall_) {
          Result("ERROR", kError);
          return;
        }
        // No OK follows a dial; the outcome comes from Tick once delayMs has passed.
        pending_ = onDial ? onDial(dialled) : DialResult{};
        dialling_ = true;
        resultDueMs_ = nowMs + pending_.delayMs;
        return;
      }
      case 'H':
        number();
        if (inCall_) EndCall(true);
        break;
      case 'Z':
        number();
        if (inCall_) EndCall(true);
        echo_ = verbose_ = true;
        quiet_ = false;
        break;
      case 'E':
        echo_ = number() != 0;
        break;
      case 'V':
        verbose_ = number() != 0;
        break;
      case 'Q':
        quiet_ = number() != 0;
        break;
      case 'O':
        number();
        if (!inCall_) {
          Result("NO CARRIER", kNoCarrier);
          return;
        }
        online_ = true;
        pluses_ = 0;
        Result("CONNECT", kConnect);
        return;
      case 'A':
        // A always reports NO CARRIER: no incoming call is ever answered.
        Result("NO CARRIER", kNoCarrier);
        return;
      case 'S':
        // S registers are accepted and ignored: "S0=0", "S46=138", "S7?".
        number();
        if (i < line.size() && line[i] == '=') {
          ++i;
          number();
        } else if (i < line.size() && line[i] == '?') {
          ++i;
        }
        break;
      case '&':
      case '%':
      case '\\':
      case '+':
        // Extended commands: one letter and an optional number.
        if (i < line.size()) ++i;
        number();
        break;
      case 'X':
      case 'L':
      case 'M':
      case 'B':
      case 'I':
        number();
        break;
      default:
        // An unknown command reports ERROR and drops the rest of the line.
        Result("ERROR", kError);
        return;
    }
  }
  // OK is reported only after every command of the line has run.
  Result("OK", kOk);
}

void HayesModem::Tick(std::int64_t nowMs) {
  if (dialling_ && nowMs >= resultDueMs_) {
    dialling_ = false;
    switch (pending_.kind) {
      case DialResult::Connect:
        inCall_ = online_ = true;
        pluses_ = 0;
        lastByteMs_ = nowMs;
        Result(pending_.speed.empty() ? "CONNECT" : "CONNECT " + pending_.speed, kConnect);
        if (onConnect) onConnect();
        break;
      case DialResult::Busy:
        Result("BUSY", kBusy);
        break;
      case DialResult::NoDialTone:
        Result("NO DIAL TONE", kNoDialTone);
        break;
      case DialResult::NoAnswer:
        Result("NO ANSWER", kNoAnswer);
        break;
      case DialResult::NoCarrier:
        Result("NO CARRIER", kNoCarrier);
        break;
      case DialResult::Voice:
        Result("VOICE", kVoice);
        break;
      case DialResult::Silent:
        // A silent dial stays pending until a key or a closed port aborts it.
        dialling_ = true;
        break;  // rings on for ever
    }
  }
  // The escape completes only after a guard time with no byte following the third plus.
  if (online_ && pluses_ == 3 && nowMs - lastPlusMs_ >= guardMs) {
    online_ = false;
    pluses_ = 0;
    Result("OK", kOk);
  }
}

void HayesModem::EndCall(bool tellHost) {
  const bool wasInCall = inCall_;
  inCall_ = online_ = false;
  pluses_ = 0;
  // onHangUp is called only when a call really ended and the host is to be told.
  if (wasInCall && tellHost && onHangUp) onHangUp();
}

void HayesModem::PortClosed(std::int64_t) {
  inLine_ = sawA_ = false;
  if (dialling_) {
    dialling_ = false;
    // An aborted dial also calls onHangUp, though no call was made.
    if (onHangUp) onHangUp();
  }
  if (inCall_) {
    Log("NO CARRIER");
    EndCall(true);
  }
}

void HayesModem::FromHost(const std::string& bytes) {
  // Host bytes arriving in command mode after an escape are dropped, though the call goes on.
  if (online_) output_ += bytes;
}

void HayesModem::HostHangsUp() {
  if (!inCall_) return;
  // The host hung up itself, so it is not told again.
  EndCall(false);
  Result("NO CARRIER", kNoCarrier);
}
