// demo_distributor: plays a Hayes-style modem and the distributor's host behind a
// pseudo-terminal, so that the program can dial, connect and talk to the host on
// a machine without a modem. It prints the device to give the program (the first
// line on standard output) and logs the line's events on standard error.

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/file_io.h"
#include "base/paths.h"
#include "base/settings.h"
#include "demo_ftp.h"
#include "demo_host.h"
#include "dial_scenario.h"
#include "hayes_modem.h"
#include "pty_line.h"

namespace {

// Written only by the SIGINT and SIGTERM handlers below and read once per pass of the main loop;
// the 10 ms poll timeout keeps passes short, so a stop request ends the loop soon after it
// arrives.
volatile std::sig_atomic_t stopRequested = 0;

// Prints to standard error; the one %s placeholder is filled with DialScenario::Words().
void Usage() {
  std::fprintf(
      stderr,
      "usage: demo_distributor [--scenario LIST] [--dial-delay MS] [--program-dir DIR] [--mailbox DIR]\n"
      "  --scenario LIST   outcomes of successive dial commands, the last repeats (default connect);\n"
      "                    words: %s\n"
      "  --dial-delay MS   time from the dial command to its result (default 3000)\n"
      "  --program-dir DIR point COM1 of DIR's settings file (Communications/Com1Device) at the line\n"
      "  --ftp-tree DIR    also serve DIR (written by make_sample_dir --ftp-tree) over FTP on 127.0.0.1,\n"
      "                    with the program's default account; --program-dir DIR2 gets its FtpHost and FtpPort\n"
      "the host's answers:\n"
      "  --version-notok   the program's version is out of date\n"
      "  --database-down   the account database is down for maintenance\n"
      "  --balance TEXT    the account balance (default -123.45)\n"
      "  --coupon TEXT     the offered coupon, code|percent (default AB12|10; empty for none)\n"
      "  --message D:TEXT  a waiting message with its disposition digit D (0 end, 1 later, 2 at once)\n"
      "  --cut-answer KW   the carrier is lost half-way through the answer to the request KW\n"
      "                    (for example QWREQUESTACCBAL)\n"
      "  --unconfirmed-messages N  the next N messages from the customer are not confirmed\n"
      "                    (QWTRANSTATUS without QWTRANOK)\n"
      "  --mailbox DIR     where the messages received are written (default demo_mailbox)\n"
      "the order form on offer and the orders received:\n"
      "  --form FILE       offer this order form (.PRD) and the .DSC beside it (default: a small\n"
      "                    January 2027 form, JAN2027)\n"
      "  --damaged N       the next N files downloaded or orders sent are damaged on the line\n"
      "  --form-expired    every order's form is out of date\n"
      "  --new-account N   the account number of a first order (default 4711)\n"
      "  --new-account-error  setting up a first order's account fails\n"
      "  --order-placed    the order was processed before\n"
      "  --orders-dir DIR  where the orders received are written (default demo_orders)\n",
      DialScenario::Words());
}

// Every event line carries the program's name and is flushed at once, so events show up in the
// order and at the moment they happen.
void Log(const std::string& text) {
  std::fprintf(stderr, "demo_distributor: %s\n", text.c_str());
  std::fflush(stderr);
}

// Bytes outside printable ASCII 32..126 become two hex digits in angle brackets, so control
// characters stay visible in the log: "AT\r" logs as "AT<0D>", and a byte 0xFF as "<FF>".
std::string Printable(const std::string& bytes) {
  std::string out;
  for (const unsigned char c : bytes) {
    if (c >= 32 && c < 127) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02X>", c);
      out += hex;
    }
  }
  return out;
}

// Each confirmed message as its own file, the bytes as they arrived, numbered on
// from the messages already there: message-001-from-000123.txt, message-002-...
std::string WriteToMailbox(const std::string& mailbox, const ReceivedMessage& message) {
  namespace fs = std::filesystem;
  // The same error_code is reused: a failure to create the directory is overwritten by the
  // iterator's own result, and the scan is skipped if the directory cannot be listed.
  std::error_code error;
  fs::create_directories(mailbox, error);
  int last = 0;
  for (fs::directory_iterator it(mailbox, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    // Reads the number right after "message-": "message-012-from-000123.txt" gives 12, so the new
    // file gets 013. A name with no digits there counts as 0, and the highest number wins whatever
    // order the directory lists.
    if (name.rfind("message-", 0) == 0) last = std::max(last, std::atoi(name.c_str() + 8));
  }
  char name[64];
  // %03d pads to three digits but never cuts, so number 1000 is written in full; the account text
  // goes into the name as it stands.
  std::snprintf(name, sizeof name, "message-%03d-from-%s.txt", last + 1, message.account.c_str());
  const fs::path path = fs::absolute(fs::path(mailbox) / name, error);
  // An empty result tells the caller nothing was written, and the caller logs that case.
  if (error) return "";
  return ReplaceFileAtomically(path.string(), message.bytes) ? path.string() : "";
}

}  // namespace

// Options are read in order. Each option that takes a value checks i + 1 < argc first, so one
// given last without its value falls through to Usage and exit code 2. Exit code 1 is used when
// the form cannot be read, the line cannot be created or the FTP server does not start.
int main(int argc, char** argv) {
  std::string scenarioText = "connect";
  std::int64_t dialDelayMs = 3000;
  std::string programDir;
  std::string mailbox = "demo_mailbox";
  std::string ftpTree;
  DemoAccount account;
  account.ordersDir = "demo_orders";
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--version-notok") {
      account.versionOk = false;
    } else if (option == "--database-down") {
      account.databaseDown = true;
    } else if (i + 1 < argc && option == "--balance") {
      account.balance = argv[++i];
    } else if (i + 1 < argc && option == "--coupon") {
      account.coupon = argv[++i];
    } else if (i + 1 < argc && option == "--message") {
      const std::string value = argv[++i];
      // The value must be one digit, a colon and the text: "2:Call us" gives disposition '2' and
      // message "Call us", while "2" or "x:Hi" is a usage error.
      if (value.size() < 2 || value[1] != ':' || value[0] < '0' || value[0] > '9') {
        Usage();
        return 2;
      }
      account.hasMessage = true;
      // The digit is kept as the character itself, not as its numeric value.
      account.disposition = value[0];
      account.message = value.substr(2);
    } else if (i + 1 < argc && option == "--cut-answer") {
      account.cutAnswerOf = argv[++i];
    } else if (i + 1 < argc && option == "--unconfirmed-messages") {
      // atoi turns a non-numeric count into 0, as it does for --damaged.
      account.unconfirmedMessages = std::atoi(argv[++i]);
    } else if (i + 1 < argc && option == "--mailbox") {
      mailbox = argv[++i];
    } else if (i + 1 < argc && option == "--form") {
      std::string error;
      // The file read here replaces the default form in account.offer; argv[i] already names the
      // file in the error message because ++i ran in the call.
      if (!OfferFromFile(argv[++i], account.offer, error)) {
        std::fprintf(stderr, "demo_distributor: cannot read %s: %s\n", argv[i], error.c_str());
        return 1;
      }
    } else if (i + 1 < argc && option == "--damaged") {
      account.damagedTransfers = std::atoi(argv[++i]);
    } else if (option == "--form-expired") {
      account.formExpired = true;
    } else if (i + 1 < argc && option == "--new-account") {
      account.newAccountNumber = std::atol(argv[++i]);
    } else if (option == "--new-account-error") {
      account.newAccountError = true;
    } else if (option == "--order-placed") {
      account.orderPlaced = true;
    } else if (i + 1 < argc && option == "--orders-dir") {
      account.ordersDir = argv[++i];
    } else if (i + 1 < argc && option == "--scenario") {
      scenarioText = argv[++i];
    } else if (i + 1 < argc && option == "--dial-delay") {
      dialDelayMs = std::atoll(argv[++i]);
    } else if (i + 1 < argc && option == "--program-dir") {
      programDir = argv[++i];
    } else if (i + 1 < argc && option == "--ftp-tree") {
      ftpTree = argv[++i];
    } else {
      Usage();
      return 2;
    }
  }
  // An empty optional means the list was rejected, and the run stops with the usage text.
  std::optional<DialScenario> scenario = DialScenario::Parse(scenarioText, dialDelayMs);
  if (!scenario) {
    Usage();
    return 2;
  }

  // The pseudo-terminal is created first because its slave device path goes into the settings file
  // and onto the first output line.
  PtyLine line;
  std::string error;
  if (!line.Create(error)) {
    std::fprintf(stderr, "demo_distributor: cannot create a pseudo-terminal: %s\n", error.c_str());
    return 1;
  }
  if (!programDir.empty()) {
    // The settings file name is joined by plain concatenation, so the directory needs a trailing
    // slash.
    if (programDir.back() != '/') programDir += '/';
    const Settings settings(ResolvePath(programDir + "QuarNet.INI"));
    settings.SetComDevice(1, line.devicePath());
  }
  DemoFtpServer ftp;
  if (!ftpTree.empty()) {
    // The server's log is written beside the tree, as DIR.log.
    ftp = StartDemoFtpServer(ftpTree, ftpTree + ".log");
    // A negative pid is taken as the server not having started.
    if (ftp.pid < 0) {
      std::fprintf(stderr, "demo_distributor: the FTP server did not start over %s\n", ftpTree.c_str());
      return 1;
    }
    Log("FTP server on 127.0.0.1:" + std::to_string(ftp.port) + " over " + ftpTree + " (its log: " + ftpTree +
        ".log)");
    if (!programDir.empty()) {
      // A new Settings object is opened because the first one exists only inside the earlier
      // block.
      const Settings settings(ResolvePath(programDir + "QuarNet.INI"));
      settings.SetFtpHost("127.0.0.1");
      settings.SetFtpPort(ftp.port);
    }
  }
  // The device path is the first line on standard output and is flushed at once, so a script
  // reading the pipe can open the device before any traffic starts.
  std::printf("%s\n", line.devicePath().c_str());
  std::fflush(stdout);
  {
    std::error_code error;
    // When the absolute path cannot be made, the log shows the name as given.
    const std::filesystem::path where = std::filesystem::absolute(mailbox, error);
    Log("messages received are written to " + (error ? mailbox : where.string()));
  }

  HayesModem modem;
  DemoHost host;
  host.account = account;
  // All callbacks capture locals by reference; they stay valid because modem, host and scenario
  // live until main returns, after the loop.
  modem.onDial = [&](const std::string& number) {
    Log("dialling " + number);
    // Each dial command takes the next outcome of the scenario; the number dialled is only logged.
    return scenario->Next();
  };
  modem.onConnect = [&] { host.CallConnected(); };
  modem.onData = [&](const std::string& bytes) { host.Received(bytes); };
  modem.onHangUp = [&] { host.CallEnded(); };
  modem.onLog = [](const std::string& text) { Log("modem: " + Printable(text)); };
  host.send = [&](const std::string& bytes) { modem.FromHost(bytes); };
  // The modem's onHangUp only reports hang-ups from the computer's side, so when the host hangs up
  // it also ends its own call here.
  host.hangUp = [&] {
    modem.HostHangsUp();
    host.CallEnded();
  };
  host.log = [](const std::string& text) { Log("host: " + text); };
  host.onMessage = [&](const ReceivedMessage& message) {
    // Messages the host did not confirm (see --unconfirmed-messages) are not put in the mailbox.
    if (!message.confirmed) return;
    const std::string written = WriteToMailbox(mailbox, message);
    Log(written.empty() ? "the message could not be written to " + mailbox : "message written to " + written);
  };

  // Captureless lambdas convert to plain handler functions, and they only set the flag.
  std::signal(SIGINT, [](int) { stopRequested = 1; });
  std::signal(SIGTERM, [](int) { stopRequested = 1; });
  // With SIGPIPE ignored, writing to a closed peer fails with an error instead of ending the
  // process.
  std::signal(SIGPIPE, SIG_IGN);
  bool portOpen = false;
  // What the program has not taken yet, from `sentUpTo` on: a large file leaves
  // the line piece by piece without being moved in memory each time.
  std::string unsent;
  std::size_t sentUpTo = 0;
  while (!stopRequested) {
    std::string bytes;
    // Write readiness is asked for only while output is waiting. Otherwise poll would return at
    // once on every pass while the line has room, and the loop would spin without its 10 ms wait.
    const bool open = line.Poll(10, bytes, portOpen && sentUpTo < unsent.size());
    const std::int64_t now = NowMs();
    if (open != portOpen) {
      Log(open ? "port opened" : "port closed");
      // When the program closes the device, the modem drops any call, and output not yet taken is
      // thrown away because no one is left to read it.
      if (!open) {
        modem.PortClosed(now);
        unsent.clear();
        sentUpTo = 0;
      }
      portOpen = open;
    }
    // Input is handled before Tick with the same time value, so a result or escape that falls due
    // during this pass is produced in it.
    if (!bytes.empty()) modem.FromComputer(bytes, now);
    modem.Tick(now);
    // Output is taken on every pass, even with the port closed, so what the modem says then is
    // discarded instead of being delivered when the port next opens.
    const std::string out = modem.TakeOutput();
    if (portOpen) {
      // Once everything is written, the buffer is emptied; until then, new output is appended
      // behind the unsent part. For example, if 10000 bytes are waiting and Write takes 4096,
      // sentUpTo stays at 4096 and the next pass writes from there.
      if (sentUpTo == unsent.size()) {
        unsent.clear();
        sentUpTo = 0;
      }
      unsent += out;
      if (sentUpTo < unsent.size()) sentUpTo += line.Write(unsent.data() + sentUpTo, unsent.size() - sentUpTo);
    }
  }
  // Reached only after a stop signal, since the loop has no other exit.
  StopDemoFtpServer(ftp);
  return 0;
}
