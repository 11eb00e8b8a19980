// One fuzz target for every reader of what the program takes from outside: the record
// files (order form, saved order, postage and zone tables, customer file), the host's
// answers and file headers, the message file, the FTP server's names and coupon file,
// the compressed downloads, the modem database, the description file and the order's
// recovery journal. The first
// byte chooses the reader. A record-file reader may reject the bytes by throwing
// RecordError, the one error of every record-file decoder; no reader may throw
// anything else, crash, hang or read out of bounds. The readers of a file on disk get
// the bytes as a file in a folder of the fuzz run's own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/record_error.h"
#include "customer/customer_file_format.h"
#include "ftp/ftp_names.h"
#include "host/account.h"
#include "host/host_answers.h"
#include "host/protocol.h"
#include "modem/expand.h"
#include "modem/modem_database.h"
#include "orderform/description_file.h"
#include "orderform/grid.h"
#include "orderform/grid_columns.h"
#include "orderform/order_form_file.h"
#include "orderform/order_journal_format.h"
#include "orderform/postage_files.h"
#include "orderform/saved_order.h"
#include "transfer/message_file.h"

namespace {

enum Reader : std::uint8_t {
  kOrderForm,
  kSavedOrder,
  kPostage,
  kZoneUsa,
  kZoneIntl,
  kCustomer,
  kHostAnswer,
  kMessageFile,
  kFtpNames,
  kCompressedDownload,
  kModemDatabase,
  kDescriptions,
  kOrderJournal,
  kReaderCount
};

namespace fs = std::filesystem;

// A folder of this run's own, emptied for each input and removed at the end.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "quarnet-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string WriteScratchFile(const std::string& name, const std::string& bytes) {
  static const ScratchFolder scratch;
  const fs::path& folder = scratch.path();
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  const fs::path path = folder / name;
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= bytes.size()) {
    const std::size_t end = bytes.find('\n', start);
    lines.push_back(bytes.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

void ReadRecordFile(Reader reader, const std::string& bytes) {
  switch (reader) {
    case kOrderForm: {
      // The load first counts the records and sizes the grid for them: that must
      // stay within what the bytes describe.
      OrderFormReader formReader(bytes);
      const OrderFormHeader header = formReader.ReadHeader();
      OrderGrid grid;
      grid.SetColumnCount(GridColumn::ColumnCount);
      grid.SetRowCount(LoadGridRows(header.ItemCount, formReader.CountItems()));
      ParseOrderForm(bytes);
      break;
    }
    case kSavedOrder: {
      SavedOrderReader orderReader(bytes);
      while (orderReader.NextItem()) {
      }
      break;
    }
    case kPostage:
      DecodePostageFile(bytes);
      break;
    case kZoneUsa:
      DecodeZoneUsaFile(bytes);
      break;
    case kZoneIntl:
      DecodeZoneIntlFile(bytes);
      break;
    default: {
      CustomerRecord record;
      DecodeCustomerRecord(bytes, record);
      break;
    }
  }
}

void ReadHostAnswer(const std::string& bytes) {
  ReadFileHeaderBefore(bytes, host::FileStart("ORDERFORM"));
  ReadFieldBefore(bytes, host::kAccountBalance, host::kBalanceWidth);
  ReadHostMessage(bytes);
  ParseCouponField(bytes);
}

void ReadFtpNames(const std::string& bytes) {
  FindListedFile(Lines(bytes), ".PR_");
  ReadCouponLine(bytes);
  FormMonthLabel(bytes);
}

void ReadModemDatabase(const std::string& bytes) {
  const ModemDatabase database(WriteScratchFile("QuarCom.Mdm", bytes));
  std::vector<ModemListEntry> modems;
  database.ReadModemList(modems);
  const ModemProfile defaults = database.ReadDefaults();
  for (const ModemListEntry& modem : modems) database.ReadModem(modem.section, defaults);
}

// Every row takes a line, as an order form of item rows does.
void ReadDescriptions(const std::string& bytes) {
  const std::string path = WriteScratchFile("FORM.DSC", bytes);
  std::vector<RowInfo> rows(64);
  for (RowInfo& row : rows) row.RowKind = RowKind::Item;
  IndexDescriptionLines(path, rows);
  DescriptionReader reader;
  if (!reader.Open(path)) return;
  for (const RowInfo& row : rows) reader.LineAt(row.DescriptionOffset);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto reader = static_cast<Reader>(data[0] % kReaderCount);
  try {
    switch (reader) {
      case kHostAnswer:
        ReadHostAnswer(bytes);
        break;
      case kMessageFile:
        ParseMessageFile(bytes);
        break;
      case kFtpNames:
        ReadFtpNames(bytes);
        break;
      case kCompressedDownload:
        ExpandDownload(WriteScratchFile("2027_01.pr_", bytes));
        break;
      case kModemDatabase:
        ReadModemDatabase(bytes);
        break;
      case kDescriptions:
        ReadDescriptions(bytes);
        break;
      case kOrderJournal:
        DecodeJournal(bytes);
        break;
      default:
        ReadRecordFile(reader, bytes);
        break;
    }
  } catch (const RecordError&) {
  }
  return 0;
}
