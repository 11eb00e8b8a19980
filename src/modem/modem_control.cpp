/*
 * Drives the modem over a SerialLine using the command and reply strings of a ModemProfile.
 * ConnectToHost is the entry point. It opens the port, resets and initialises the modem, dials
 * through DialWithRetries (which polls DialOutcome), reads the connect speed and then answers the
 * host's greeting. Every command shares line_.ReceiveBuffer, which is cleared before each command
 * or dial so that replies are looked for only in fresh text. Failures are reported through
 * core_.feedback and message boxes and end in CloseCommPort, which hangs up, closes the port and
 * re-enables the commands.
 */
#include "modem/modem_control.h"

#include <cmath>
#include <exception>

#include "modem/host_greeting.h"

// A "^" followed by a letter becomes that control character, without regard to case: "^M" and "^m"
// both give 13 ('M' - 'A' + 1). A caret before a non-letter, or at the end of the text, is kept as
// it is, so "^1" stays "^1".
std::string ExpandControlNotation(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '^' && i + 1 < text.size()) {
      char letter = text[i + 1];
      if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
      if (letter >= 'A' && letter <= 'Z') {
        out += static_cast<char>(letter - 'A' + 1);
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

ModemControl::ModemControl(AppCore& core, SerialLine& line, const ModemProfile& profile)
    : core_(core), line_(line), profile_(profile) {}

// Unless `alone` is set, the command is wrapped in the profile's Prefix and Suffix. The result is
// that of waiting for the profile's Ack. The buffer is cleared first so that an Ack left over from
// an earlier command is not taken as the reply.
bool ModemControl::SendModemCommand(const std::string& command, int timeoutSeconds, bool alone) {
  line_.ReceiveBuffer.clear();
  const std::string expanded = ExpandControlNotation(command);
  const std::string line =
      alone ? expanded
            : ExpandControlNotation(profile_.Prefix) + expanded + ExpandControlNotation(profile_.Suffix);
  return line_.WaitForReply(line, ExpandControlNotation(profile_.Ack), 1, timeoutSeconds);
}

// Escapes to command mode, hangs up if asked, resets, and with ResetAndInitialise also sends Init
// and error correction. Any exception is caught and shown as a warning, so callers never see it.
// The steps after the throw are skipped, and the status text from before is restored in every
// case.
void ModemControl::ResetModem(ResetMode mode) {
  Feedback& feedback = core_.feedback;
  const std::string statusBefore = feedback.StatusText();
  try {
    line_.ClearPortBuffers();
    feedback.Pause(1.5);
    // The escape needs the guard time of silence on both sides to be heard.
    const std::string escape = ExpandControlNotation(profile_.Escape);
    // A failed send of the escape is tried once more after another pause.
    if (!line_.SendData(escape)) {
      feedback.Pause(1.5);
      line_.SendData(escape);
    }
    feedback.Pause(1.5);
    if (mode == ResetMode::HangUpAndReset) {
      feedback.SetStatusText(StatusPanel::Message, "Hanging up modem...");
      // With no Ack within 8 seconds, the hang-up is sent once more after 3 seconds.
      if (!SendModemCommand(profile_.HangUp, 8)) {
        feedback.Pause(3);
        SendModemCommand(profile_.HangUp, 8);
      }
    }
    feedback.SetStatusText(StatusPanel::Message, "Sending modem reset...");
    SendModemCommand(profile_.Reset, 4);
    feedback.Pause(0.4);
    if (mode == ResetMode::ResetAndInitialise) {
      feedback.SetStatusText(StatusPanel::Message, "Initializing modem...");
      // Init is sent as given, without Prefix and Suffix.
      SendModemCommand(profile_.Init, 2, true);
      feedback.Pause(0.2);
      // With both switches set, Dcon is sent instead of Econ. With EconSwitch off, neither is
      // sent.
      if (profile_.EconSwitch) {
        if (profile_.DconSwitch) {
          feedback.SetStatusText(StatusPanel::Message, "Turning on error correction/compression...");
          SendModemCommand(profile_.Dcon, 5);
        } else {
          feedback.SetStatusText(StatusPanel::Message, "Turning on error-correction...");
          SendModemCommand(profile_.Econ, 2);
        }
        feedback.Pause(0.2);
      }
    }
  } catch (const std::exception& error) {
    core_.ui().Message("Communications Error",
                       std::string("An error occurred while resetting the modem. (Error: ") + error.what() + ")" +
                           kTechSupportSuffix,
                       MsgIcon::Warning, MsgButtons::Ok);
  }
  feedback.SetStatusText(StatusPanel::Message, statusBefore);
}

void ModemControl::FailDialling(const std::string& status, const std::string& title, const std::string& text) {
  core_.feedback.CloseCancelDialog();
  core_.feedback.SetStatusText(StatusPanel::Message, status);
  core_.ui().Message(title, text, MsgIcon::Warning, MsgButtons::Ok);
}

// One poll of the line: reads what has arrived and checks it in a fixed order. The expected reply
// is tested first, so a buffer holding both it and, say, "ERROR" counts as connected. A Failed
// result has already been reported to the user, and Busy is left for the caller to handle. The
// cancel check comes last, and it closes the port itself.
ModemControl::DialStep ModemControl::DialOutcome(const std::string& expected) {
  const auto has = [this](const std::string& word) { return line_.ReceiveBuffer.find(word) != std::string::npos; };
  if (!line_.ReadPort()) {
    core_.feedback.CloseCancelDialog();
    core_.ui().Message("Communications Error",
                       std::string("An error occurred while attempting to connect with the Quarnwick computer.") +
                           kTechSupportSuffix,
                       MsgIcon::Warning, MsgButtons::Ok);
    return DialStep::Failed;
  }
  if (has(expected)) return DialStep::Connected;
  if (has("NO DIAL TONE")) {
    FailDialling("No dial tone", "Communications Error",
                 std::string("No dialtone was detected on the phone line.") + kTechSupportSuffix);
    return DialStep::Failed;
  }
  if (has("BUSY")) return DialStep::Busy;
  if (has("NO ANSWER")) {
    FailDialling(
        "No answer", "No Answer",
        std::string("The Quarnwick computer did not answer (the system may be temporarily unavailable).") +
            kRetrySupportSuffix);
    return DialStep::Failed;
  }
  if (has("VOICE")) {
    // After a VOICE reply the modem is hung up and reset before the failure is shown.
    ResetModem(ResetMode::HangUpAndReset);
    FailDialling("Connect error", "Connect Error",
                 std::string("The attempt to connect with the Quarnwick computer was not successful.") +
                     kRetrySupportSuffix);
    return DialStep::Failed;
  }
  if (has("ERROR")) {
    FailDialling("Modem ERROR", "Connect Error",
                 std::string("An error message was received from your modem while attempting to connect with the "
                             "Quarnwick computer.") +
                     kTechSupportSuffix);
    return DialStep::Failed;
  }
  // The Failure string is compared as typed, without caret expansion.
  if (!profile_.Failure.empty() && has(profile_.Failure)) {
    FailDialling(profile_.Failure + " detected", "Connect Error",
                 "An error occurred while attempting to connect with the Quarnwick computer (" + profile_.Failure +
                     " detected)." + kRetrySupportSuffix);
    return DialStep::Failed;
  }
  if (CheckCancel()) return DialStep::Failed;
  return DialStep::Wait;
}

// Hangs up, then counts down from 30 in one-second pauses while updating the dialog. Cancel is
// checked after each second. `cancelled` is only ever set, never cleared, so the caller starts it
// at false.
void ModemControl::BusyCountdown(bool& cancelled) {
  Feedback& feedback = core_.feedback;
  feedback.SetCancelDialogLine("The number is Busy. Please wait...");
  feedback.SetStatusText(StatusPanel::Message, "The number is BUSY - please wait...");
  ResetModem(ResetMode::HangUpAndReset);
  for (int secondsLeft = 30; secondsLeft >= 1; --secondsLeft) {
    feedback.SetCancelDialogLine("The number is Busy. Retry in " + std::to_string(secondsLeft) + " seconds.");
    feedback.Pause(1);
    if (feedback.CancelRequested) {
      cancelled = true;
      return;
    }
  }
}

bool ModemControl::DialWithRetries(const std::string& dialString, const std::string& expected, int attempts,
                                   int timeoutSeconds) {
  // Bad arguments return false without any message. An empty `expected` would match at once, since
  // find("") returns 0.
  if (attempts <= 0 || timeoutSeconds <= 0 || expected.empty()) return false;
  Feedback& feedback = core_.feedback;
  int busyCount = 0;
  for (int n = 1; n <= attempts; ++n) {
    if (n == 1) {
      feedback.SetCancelDialogLine("Calling Quarnwick");
      feedback.SetStatusText(StatusPanel::Message, "Dialing number...");
    } else {
      const std::string of = std::to_string(n) + " of " + std::to_string(attempts);
      feedback.SetCancelDialogLine("Calling Quarnwick (attempt # " + of + ")");
      feedback.SetStatusText(StatusPanel::Message, "Dialing number (attempt # " + of + ")...");
    }
    // The timer restarts for each attempt, so every attempt gets the whole timeout.
    const double start = line_.Now();
    line_.ReceiveBuffer.clear();
    // With an empty dial string nothing is sent, and the loop only listens for the expected reply.
    if (!dialString.empty()) {
      // A failed send returns without a message and leaves the cancel dialog open; ConnectToHost
      // then closes the port.
      if (!line_.SendData(dialString)) return false;
      feedback.Pause(2);
    }
    // Polls until the call connects, fails, is busy or times out. The timeout is tested after the
    // poll, so every pass reads the port at least once.
    for (;;) {
      const DialStep step = DialOutcome(expected);
      if (step == DialStep::Connected) return true;
      if (step == DialStep::Failed) return false;
      if (step == DialStep::Busy) {
        bool cancelled = false;
        BusyCountdown(cancelled);
        if (cancelled) return false;
        // A busy attempt uses up one of the attempts.
        ++busyCount;
        break;
      }
      if (line_.Now() > start + timeoutSeconds) break;
    }
    // A call that rang out is hung up before the next attempt; after the last one
    // the caller closes the line, which hangs up as well.
    if (n < attempts && line_.Now() > start + timeoutSeconds) ResetModem(ResetMode::HangUpAndReset);
  }
  feedback.CloseCancelDialog();
  line_.ReceiveBuffer.clear();
  // The busy message appears only when every attempt was busy. For example, 9 busy attempts and 1
  // time-out out of 10 give the general connect error.
  if (busyCount == attempts) {
    feedback.SetStatusText(StatusPanel::Message, "Quarnwick line BUSY");
    core_.ui().Message("Quarnwick Line Busy",
                       "The Quarnwick computer line is currently busy. Please try again later.", MsgIcon::Warning,
                       MsgButtons::Ok);
  } else {
    feedback.SetStatusText(StatusPanel::Message, "CONNECT unsuccessful");
    core_.ui().Message("Connect Error",
                       std::string("The attempt to connect with the Quarnwick computer was not successful.") +
                           kRetrySupportSuffix,
                       MsgIcon::Warning, MsgButtons::Ok);
  }
  return false;
}

// Takes the text between the Success word and the Suffix as the connect line. With "CONNECT
// 28800/ARQ\r", Success "CONNECT" and Suffix "\r", the line is "28800/ARQ" and the speed is 28800.
// A parsed speed under 300 falls back to the configured baud rate. Returns false when Success is
// empty or not found, or when an exception is thrown.
bool ModemControl::ReadConnectSpeed() {
  try {
    const std::string success = ExpandControlNotation(profile_.Success);
    const std::string suffix = ExpandControlNotation(profile_.Suffix);
    if (success.empty()) return false;
    const std::string& received = line_.ReceiveBuffer;
    // The rest of the connect line may still be on its way.
    line_.WaitForReply("", success, 1, 10);
    const std::size_t found = received.find(success);
    if (found == std::string::npos) return false;
    // The +1 skips the one character after the Success word, the space before the speed.
    const std::size_t from = found + success.size() + 1;
    auto lineEnd = [&] {
      return suffix.empty() || from > received.size() ? std::string::npos : received.find(suffix, from);
    };
    const double start = line_.Now();
    // Reads for up to 3 more seconds until the Suffix shows. A failed read stops the wait and
    // keeps what has arrived.
    while (lineEnd() == std::string::npos && !(line_.Now() > start + 3)) {
      if (!line_.ReadPort()) break;
      core_.ui().Yield();
    }
    std::string line;
    // When the Success word ends the buffer, `from` lies past its end. The line then stays empty,
    // and the speed falls back to the baud rate.
    if (from <= received.size()) {
      const std::size_t end = lineEnd();
      line = received.substr(from, end == std::string::npos ? std::string::npos : end - from);
    }
    std::string number = line.substr(0, line.find(' '));
    // Cut at the first space, then at the first "/": "28800/ARQ/V42 x" gives "28800".
    number = number.substr(0, number.find('/'));
    const long speed = std::lround(ParseNumber(number));
    const long baudRate = core_.settings.BaudRate();
    if (speed < 300) {
      ConnectSpeed = static_cast<std::int32_t>(baudRate);
      core_.feedback.SetStatusText(StatusPanel::Connection, "Connect " + std::to_string(baudRate));
    } else {
      ConnectSpeed = static_cast<std::int32_t>(speed);
      core_.feedback.SetStatusText(StatusPanel::Connection, "Connect " + line);
    }
    core_.ui().Yield();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// On success the port stays open and the commands stay disabled; only CloseCommPort, or a failure
// to open the port, enables them again.
bool ModemControl::ConnectToHost() {
  Feedback& feedback = core_.feedback;
  try {
    core_.ui().Yield();
    core_.DisableCommands();
    feedback.SetStatusText(StatusPanel::Message, "Opening com port");
    // The caller is shown no message here when the port cannot be opened.
    if (!line_.OpenCommPort(core_.settings.ComPort(), core_.settings.BaudRate())) {
      feedback.SetStatusText(StatusPanel::Message, "Ready");
      core_.EnableCommands();
      return false;
    }
    feedback.ShowCancelDialog("Dialing Status", "Calling Quarnwick\rPress Cancel to Abort...", 1);
    ResetModem(ResetMode::ResetAndInitialise);
    feedback.SetStatusText(StatusPanel::Message, "Dialing number...");
    line_.ReceiveBuffer.clear();
    // The profile's parts are caret-expanded, but the user's dial prefix and number are sent as
    // typed.
    const std::string dialString = ExpandControlNotation(profile_.Prefix) + ExpandControlNotation(profile_.Tone) +
                                   core_.settings.DialPrefix() + core_.settings.DialNumber() +
                                   ExpandControlNotation(profile_.Suffix);
    // Allows 10 attempts of 100 seconds each. DialWithRetries has already reported any failure, so
    // closing only hangs up and beeps.
    if (!DialWithRetries(dialString, ExpandControlNotation(profile_.Success), 10, 100)) {
      CloseCommPort(true, true);
      return false;
    }
    feedback.SetStatusText(StatusPanel::Message, "Connected to Quarnwick Online");
    // The result is ignored, so a connection proceeds even when no speed could be read.
    ReadConnectSpeed();
    // Waits up to 30 seconds for the host's "to continue..." prompt and answers it with
    // kHostGreetingAnswer.
    if (line_.WaitForReply("", "to continue...", 1, 30) && line_.SendData(kHostGreetingAnswer)) return true;
    CloseCommPort(true, true);
    core_.ui().Message(
        "Connect Error",
        std::string("An error occurred while trying to connect with the host system.") + kRetrySupportSuffix,
        MsgIcon::Warning, MsgButtons::Ok);
    return false;
  } catch (const std::exception&) {
    CloseCommPort(true, true);
    core_.ui().Message("Connect Error",
                       std::string("An error occurred while attempting to connect with the Quarnwick computer.") +
                           kRetrySupportSuffix,
                       MsgIcon::Warning, MsgButtons::Ok);
    return false;
  }
}

// The modem is hung up only while the port is open, so this may also be called after the port has
// closed. The commands are enabled again in every case.
void ModemControl::CloseCommPort(bool showStatus, bool beep) {
  Feedback& feedback = core_.feedback;
  feedback.SetStatusText(StatusPanel::Connection, "");
  if (showStatus) feedback.SetStatusText(StatusPanel::Message, "Closing communication port...");
  feedback.CloseCancelDialog();
  // A port that is already closed has no modem to hang up.
  if (line_.PortOpen()) ResetModem(ResetMode::HangUpAndReset);
  line_.ClosePort();
  feedback.HideProgressBar();
  if (showStatus) feedback.SetStatusText(StatusPanel::Message, "Ready");
  core_.EnableCommands();
  if (beep) core_.ui().Beep();
}

// Yields first so that a Cancel click can be processed. On cancel, closes the port and tells the
// user; the caller must then stop. CancelRequested is not reset here.
bool ModemControl::CheckCancel() {
  core_.ui().Yield();
  if (!core_.feedback.CancelRequested) return false;
  core_.feedback.SetStatusText(StatusPanel::Message, "Connection cancelled - please wait...");
  CloseCommPort(true, true);
  core_.ui().Message("Connect Message", "The connection was cancelled.", MsgIcon::Information, MsgButtons::Ok);
  return true;
}
