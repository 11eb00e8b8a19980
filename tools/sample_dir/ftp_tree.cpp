// The distributor's FTP tree for the demo: the December form published as the
// server holds it (compressed, named by year and month), its descriptions, the
// postage table, the sample customer's coupon file and the empty orders folder.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "sample_dir.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Compresses dir/name with the mscompress tool into dir/name with its last character
// replaced by "_", the replaced character kept in the file's header.
bool Compress(const fs::path& dir, const std::string& name) {
  const std::string command = "cd '" + dir.string() + "' && mscompress '" + name + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return false;
  std::string compressed = ReadAll(dir / (name + "_"));
  if (compressed.size() < 14) return false;
  compressed[9] = name.back();
  std::ofstream out(dir / (name.substr(0, name.size() - 1) + "_"), std::ios::binary);
  out << compressed;
  std::error_code ignored;
  fs::remove(dir / (name + "_"), ignored);
  fs::remove(dir / name, ignored);
  return static_cast<bool>(out);
}

}  // namespace

bool WriteFtpTree(const std::string& tree) {
  const fs::path files = fs::path(tree) / "files" / "alt";
  std::error_code error;
  fs::create_directories(files, error);
  fs::create_directories(fs::path(tree) / "orders", error);
  if (error) return false;

  // The server names a form by its year and month; the first six characters of the
  // form's own name ("DEC 26") tell which month an order belongs to.
  OrderForm form = MakeOrderForm(1);
  form.formName = "DEC 26 - " + form.formName;
  const std::string base = "2026_12";
  if (!WriteOrderFormFile((files / (base + ".PRD")).string(), form)) return false;
  if (!WriteDescriptionFile((files / (base + ".DSC")).string(), form)) return false;
  if (!Compress(files, base + ".PRD") || !Compress(files, base + ".DSC")) return false;

  const fs::path tables = fs::path(tree) / "tables";
  fs::create_directories(tables, error);
  if (!WriteShippingTables(tables.string() + "/")) return false;
  fs::rename(tables / "Postage.BIN", files / "postage.bin", error);
  fs::remove_all(tables);
  if (error) return false;

  std::ofstream coupon(files / "cinfo_20451.bin", std::ios::binary);
  coupon << "WINTER10|10\r\n";
  return static_cast<bool>(coupon);
}
