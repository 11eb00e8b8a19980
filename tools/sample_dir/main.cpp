// make_sample_dir <directory>: writes a complete sample program directory, the same
// bytes on every run, for trying the program out and for tests. With --first-start it
// writes only what the package ships for a first start (no order forms, no settings,
// no customer data); with --rows N the December form grows back issues to at least
// N rows, for trying the program on a large form.

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "sample_dir.h"

namespace {

constexpr int kMaxRows = 200000;

struct Options {
  std::string dir;
  bool withCustomer = false;
  bool firstStart = false;
  int rows = 0;  // 0: the December form as its catalogue has it
};

std::optional<int> ParseRows(std::string_view text) {
  int rows = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rows);
  if (error != std::errc() || end != text.data() + text.size() || rows < 1 || rows > kMaxRows) return std::nullopt;
  return rows;
}

// The directory comes first (a mistyped option is not taken for one); --first-start
// stands alone, the other options come in any order.
std::optional<Options> ParseOptions(int argc, char** argv) {
  if (argc < 2 || argv[1][0] == '\0' || argv[1][0] == '-') return std::nullopt;
  Options options;
  options.dir = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--with-customer" && !options.withCustomer) {
      options.withCustomer = true;
    } else if (arg == "--first-start" && argc == 3) {
      options.firstStart = true;
    } else if (arg == "--rows" && options.rows == 0 && i + 1 < argc) {
      const std::optional<int> rows = ParseRows(argv[++i]);
      if (!rows) return std::nullopt;
      options.rows = *rows;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--ftp-tree") {
    if (WriteFtpTree(argv[2])) return 0;
    std::fprintf(stderr, "make_sample_dir: could not write the FTP tree in %s\n", argv[2]);
    return 1;
  }
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: make_sample_dir <directory> [--with-customer] [--rows N]\n"
                 "       make_sample_dir <directory> --first-start\n"
                 "       make_sample_dir --ftp-tree <directory>\n"
                 "--rows N: the December form holds at least N rows (1 to %d), back issues after its catalogue\n",
                 kMaxRows);
    return 2;
  }
  const bool withCustomer = options->withCustomer;
  const bool firstStart = options->firstStart;
  std::error_code error;
  std::filesystem::create_directories(options->dir, error);
  if (error) {
    std::fprintf(stderr, "make_sample_dir: cannot create %s: %s\n", options->dir.c_str(), error.message().c_str());
    return 1;
  }
  std::string dir = options->dir;
  if (dir.back() != '/') dir += '/';

  bool ok = true;
  auto step = [&ok](bool done, const char* what) {
    if (!done) {
      std::fprintf(stderr, "make_sample_dir: could not write %s\n", what);
      ok = false;
    }
  };
  for (int month = 0; month < 2 && !firstStart; ++month) {
    const OrderForm form = MakeOrderForm(month, month == 1 ? options->rows : 0);
    const std::string base = dir + form.baseName;
    step(WriteOrderFormFile(base + ".PRD", form), "the order form");
    step(WriteDescriptionFile(base + ".DSC", form), "the description file");
    step(WriteSavedOrderFile(base + ".ORD", form, MakeSavedOrder(form, month)), "the saved order");
  }
  step(WriteShippingTables(dir), "the postage and zone tables");
  step(WriteModemDatabase(dir + "QuarCom.Mdm"), "the modem database");
  step(WriteConditionTexts(dir), "the conditions of sale");
  step(WriteBackgroundPictures(dir), "the background pictures");
  if (!firstStart) step(WriteSettingsFile(dir + "QuarNet.INI", "DEC2026"), "the settings file");
  if (withCustomer) step(WriteSampleCustomerFile(dir + "CustInfo.BIN"), "the customer file");
  return ok ? 0 : 1;
}
