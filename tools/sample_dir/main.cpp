// make_sample_dir <directory>: writes a complete sample program directory, the same
// bytes on every run, for trying the program out and for tests. With --first-start it
// writes only what the package ships for a first start (no order forms, no settings,
// no customer data).

#include <cstdio>
#include <filesystem>
#include <string>

#include "sample_dir.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--ftp-tree") {
    if (WriteFtpTree(argv[2])) return 0;
    std::fprintf(stderr, "make_sample_dir: could not write the FTP tree in %s\n", argv[2]);
    return 1;
  }
  const bool withCustomer = argc == 3 && std::string(argv[2]) == "--with-customer";
  const bool firstStart = argc == 3 && std::string(argv[2]) == "--first-start";
  if (argc != 2 && !withCustomer && !firstStart) {
    std::fprintf(stderr,
                 "usage: make_sample_dir <directory> [--with-customer | --first-start]\n"
                 "       make_sample_dir --ftp-tree <directory>\n");
    return 2;
  }
  std::error_code error;
  std::filesystem::create_directories(argv[1], error);
  if (error) {
    std::fprintf(stderr, "make_sample_dir: cannot create %s: %s\n", argv[1], error.message().c_str());
    return 1;
  }
  std::string dir = argv[1];
  if (dir.back() != '/') dir += '/';

  bool ok = true;
  auto step = [&ok](bool done, const char* what) {
    if (!done) {
      std::fprintf(stderr, "make_sample_dir: could not write %s\n", what);
      ok = false;
    }
  };
  for (int month = 0; month < 2 && !firstStart; ++month) {
    const OrderForm form = MakeOrderForm(month);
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
