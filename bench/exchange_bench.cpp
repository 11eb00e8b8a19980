// The modem exchanges at the full speed of a pseudo-terminal, against the demo
// distributor:
//
// - the download of a compressed order form of about 5 MB (the request, the file
//   streamed to disk as it arrives and its check value verified), compared with the
//   same bytes read through a pseudo-terminal of the same kind, with the same serial
//   port adapter and event loop, and written to disk with no protocol at all;
// - the placement of an order of 5,000 lines (the header, the paced pieces, the end
//   keyword and the host's confirmation), compared with the pauses the pacing
//   prescribes: 0.3 s before each piece of 1000 characters and 1 s before the end.
//
// Usage: exchange_bench [megabytes compressed] [order lines] [repeats]

#include <QApplication>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/app_core.h"
#include "base/file_io.h"
#include "base/ui/path_text.h"
#include "base/ui/qt_ui.h"
#include "bench_support.h"
#include "customer/customer_info.h"
#include "host/account.h"
#include "host/host_session.h"
#include "host/order_download.h"
#include "host/order_placement.h"
#include "host/protocol.h"
#include "modem/check_value.h"
#include "modem/modem_link.h"
#include "modem/sample_profile.h"
#include "modem/ui/qt_serial_port.h"
#include "orderform/order_form.h"
#include "orderform/saved_order.h"
#include "pty_line.h"

namespace {

namespace fs = std::filesystem;

class NoFrame : public MainFrame {
 public:
  void DisableCommands() override {}
  void EnableCommands() override {}
};

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The bytes written to a pseudo-terminal by a thread of their own and read on this
// one through the serial port adapter, each read appended to a file: the time the
// bytes take through the line with no protocol.
double PlainPtyTransfer(const std::string& bytes, const std::string& path, Ui& ui) {
  PtyLine line;
  std::string error;
  if (!line.Create(error)) return -1;
  QtSerialPort port;
  SerialLineSettings settings;
  settings.device = line.devicePath();
  settings.baudRate = 115200;
  port.Open(settings);
  const auto start = std::chrono::steady_clock::now();
  std::thread writer([&] {
    std::size_t sent = 0;
    std::string ignored;
    while (sent < bytes.size()) {
      line.Poll(10, ignored, true);
      sent += line.Write(bytes.data() + sent, bytes.size() - sent);
    }
  });
  std::size_t received = 0;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  while (received < bytes.size()) {
    if (port.InBufferCount() > 0) {
      const std::string piece = port.Input();
      std::fwrite(piece.data(), 1, piece.size(), file);
      received += piece.size();
    }
    ui.Yield();
  }
  std::fclose(file);
  const double elapsed = Seconds(start);
  writer.join();
  port.Close();
  return elapsed;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const double megabytes = argc > 1 ? std::atof(argv[1]) : 5;
  const int orderLines = argc > 2 ? std::atoi(argv[2]) : 5000;
  const int repeats = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;

  const fs::path base = fs::temp_directory_path() / ("exchange-bench-" + std::to_string(std::random_device()()));
  fs::create_directories(base);
  const std::string dir = base.string() + "/";
  // Bytes that do not compress: the compressed form is about 9/8 of them.
  std::mt19937 random(2026);
  std::string form(static_cast<std::size_t>(megabytes * 1e6 * 8 / 9), '\0');
  for (char& c : form) c = static_cast<char>(random());
  {
    std::ofstream out(dir + "BENCH.PRD", std::ios::binary);
    out << form;
  }

  bench::QuietUi ui;
  ui.answer = MsgAnswer::Yes;
  ui.processEvents = true;
  SteadyClock clock;
  AppCore core(ui, clock);
  NoFrame frame;
  core.frame = &frame;
  core.InitProgramPaths(dir);
  core.settings.SetBaudRate(9600);
  QProcess demo;
  demo.start(QStringLiteral(DEMO_DISTRIBUTOR),
             QStringList{QStringLiteral("--program-dir"), PathToQString(dir), QStringLiteral("--dial-delay"),
                         QStringLiteral("100"), QStringLiteral("--form"), PathToQString(dir + "BENCH.PRD"),
                         QStringLiteral("--orders-dir"), PathToQString(dir + "orders")});
  if (!demo.waitForStarted(5000)) return 1;
  while (!demo.canReadLine() && demo.waitForReadyRead(5000)) {
  }
  demo.readLine();

  FixedDateSource dates({2026, 4, 14, 10, 30, 0});
  CustomerInfo customer(core, dates);
  customer.record.AccNum = 123;
  customer.record.FirstName = "John";
  customer.record.LastName = "Smith";
  customer.WriteCustomerFile();
  OrderGrid grid;
  PostageTables postage(core);
  bench::NullView view;
  OrderForm orderForm(core, grid, customer.record, postage, view);
  const ModemProfile profile = SampleProfile();
  QtSerialPort port;
  ModemLink link(core, port, profile);
  HostSession session(core, link, customer.record);
  HostAccount account(core, link, session, customer.record, orderForm.Totals());
  OrderFormDownload download(core, link, session, account, customer.record, postage, orderForm);
  OrderPlacement placement(core, link, session, account, customer, orderForm, grid, download);

  if (!link.ConnectToHost() || !session.OpenHostSession()) {
    std::fprintf(stderr, "no session with the demo distributor\n");
    return 1;
  }
  bool ok = true;

  // The download: request, streamed file, check value.
  std::vector<double> downloads;
  std::size_t compressedSize = 0;
  for (int i = 0; i <= repeats; ++i) {  // the first run lets the demo compress the form
    const auto start = std::chrono::steady_clock::now();
    link.ReceiveBuffer.clear();
    ok &= link.WaitForReply(host::kRequestCompOrder, "QWSTARTOFORDERFILE", 2, 15);
    const std::size_t startAt = link.ReceiveBuffer.find("QWSTARTOFORDERFILE");
    const std::string header = link.ReceiveBuffer.substr(startAt - 18, 18);
    link.ExpectedTransferSize = static_cast<std::int32_t>(ParseNumber(header.substr(3, 7)));
    link.DownloadTargetPath = dir + "BENCH.pr_";
    ok &= download.ReceiveFileStreaming("", "QWENDOFORDERFILE", 1, 3600, OrderFormDownload::FileKind::Order);
    ok &= CheckValuesMatch(header.substr(0, 3), FileCRC2(dir + "BENCH.pr_", ui));
    link.ReceiveBuffer.clear();
    if (i > 0) downloads.push_back(Seconds(start));
    compressedSize = static_cast<std::size_t>(fs::file_size(dir + "BENCH.pr_"));
  }
  const std::string compressed = *ReadWholeFile(dir + "BENCH.pr_");
  std::vector<double> plain;
  for (int i = 0; i < repeats; ++i) plain.push_back(PlainPtyTransfer(compressed, dir + "PLAIN.pr_", ui));
  ok &= *ReadWholeFile(dir + "PLAIN.pr_") == compressed;

  // The placement: a saved order of `orderLines` lines after the customer file.
  SavedOrderHeader header;
  header.FormName = TaggedText("Bench 2026");
  std::string saved = SavedOrderHeaderBytes(header);
  for (int i = 0; i < orderLines; ++i) AppendSavedOrderItem(saved, 1, 'B' + std::to_string(1000000 + i));
  orderForm.Current().MakeCurrent("BENCH");
  {
    const FileResult<void> written = ReplaceFileAtomically(orderForm.Current().SavedOrderPath(), saved);
    ok &= static_cast<bool>(written);
  }
  const std::size_t orderSize = saved.size() + fs::file_size(customer.CustomerFilePath());
  const std::size_t pieces = (orderSize + 999) / 1000;
  const double prescribed = 0.3 * static_cast<double>(pieces) + 1.0;
  std::vector<double> placements;
  for (int i = 0; i < repeats; ++i) {
    const auto start = std::chrono::steady_clock::now();
    ok &= placement.SendOrderFile();
    link.ReceiveBuffer.clear();
    ok &= link.WaitForReply("", host::kOrderTranStatus, 1, 240);
    ok &= link.ReceiveBuffer.find(host::kTranOk) != std::string::npos;
    placements.push_back(Seconds(start));
  }
  link.CloseCommPort(false, false);
  demo.terminate();
  demo.waitForFinished(5000);

  const double downloadTime = bench::Median(downloads), plainTime = bench::Median(plain),
               place = bench::Median(placements);
  std::printf("exchange: %zu bytes compressed order form, %d repeats (median)\n", compressedSize, repeats);
  std::printf("  download (request, stream to disk, check value) %8.1f ms\n", 1000 * downloadTime);
  std::printf("  the same bytes through a pty, no protocol        %8.1f ms   ratio %.2f (target <= 2)\n",
              1000 * plainTime, downloadTime / plainTime);
  std::printf("placement: %d lines, %zu bytes in %zu pieces\n", orderLines, orderSize, pieces);
  std::printf("  header, paced pieces, end, confirmation          %8.2f s\n", place);
  std::printf("  prescribed pauses (0.3 s x %zu + 1 s)             %8.2f s    ratio %.3f (target <= 1.1)\n",
              pieces, prescribed, place / prescribed);
  fs::remove_all(base);
  if (!ok) std::fprintf(stderr, "a result was wrong\n");
  return ok ? 0 : 1;
}
