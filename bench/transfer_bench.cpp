// Transfer speed: the check value of a 50 MB file and the expansion of a 50 MB
// compressed download.
//
// FileCRC2 is compared with a plain read of the same file (64 KB reads, nothing
// computed), and with reads of 512 bytes and a yield after each; ExpandFile with
// the library's own one-step expansion of the same file and with the msexpand
// command, in the same run. Every figure is the median of the repeats; the file
// stays in the page cache, so the figures show computation, not the disk.
//
// Usage: transfer_bench [megabytes] [repeats] [0: leave out the msexpand command, which is slow]

#include <fcntl.h>
#include <mspack.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "base/feedback.h"
#include "bench_support.h"
#include "modem/check_value.h"
#include "modem/expand.h"

#include <QApplication>

namespace {

namespace fs = std::filesystem;

// The time a piece of work took: on the wall clock, and in processor time of this
// process and its children (steadier on a busy machine).
struct Timing {
  double wall = 0;
  double cpu = 0;
};

double CpuMeasure() {
  rusage self{}, children{};
  getrusage(RUSAGE_SELF, &self);
  getrusage(RUSAGE_CHILDREN, &children);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(self.ru_utime) + seconds(self.ru_stime) + seconds(children.ru_utime) + seconds(children.ru_stime);
}

Timing Measure(const std::function<void()>& work) {
  const double cpuStart = CpuMeasure();
  const auto start = std::chrono::steady_clock::now();
  work();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
          CpuMeasure() - cpuStart};
}

Timing Median(const std::vector<Timing>& timings) {
  std::vector<double> wall, cpu;
  for (const Timing& t : timings) {
    wall.push_back(t.wall);
    cpu.push_back(t.cpu);
  }
  std::sort(wall.begin(), wall.end());
  std::sort(cpu.begin(), cpu.end());
  return {wall[wall.size() / 2], cpu[cpu.size() / 2]};
}

void Print(const char* what, const std::vector<Timing>& timings, const Timing* base, const char* note) {
  const Timing t = Median(timings);
  std::printf("  %-24s %9.1f ms wall %9.1f ms cpu", what, 1000 * t.wall, 1000 * t.cpu);
  if (base) std::printf("  (%.2fx / %.2fx)", t.wall / base->wall, t.cpu / base->cpu);
  std::printf("%s%s\n", *note ? "  " : "", note);
}

// Reads the whole file in blocks of the given size; returns the bytes read.
std::size_t PlainRead(const std::string& path, std::size_t blockSize) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  std::vector<char> block(blockSize);
  std::size_t total = 0;
  for (ssize_t n; (n = ::read(fd, block.data(), block.size())) > 0;) total += static_cast<std::size_t>(n);
  ::close(fd);
  return total;
}

// The check value read in 512-byte blocks with a yield after each one.
std::string SmallBlockCheckValue(const std::string& path, Ui& ui) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "XXX";
  char block[512];
  CheckSum sum;
  for (ssize_t n; (n = ::read(fd, block, sizeof block)) > 0;) {
    sum.Add(std::string_view(block, static_cast<std::size_t>(n)));
    ui.Yield();
  }
  ::close(fd);
  return sum.Text();
}

// Order-form-like text: titles and issues that repeat, prices that vary.
std::string MakeSample(std::size_t size) {
  std::mt19937 random(2026);
  const char* words[] = {"Monthly",   "Review",  "Journal", "Quarterly", "Digest", "Weekly", "Gazette", "Annual",
                         "Collector", "Edition", "Special", "Classic",   "Garden", "Motor",  "Travel",  "Kitchen"};
  std::string text;
  text.reserve(size + 128);
  char line[96];
  while (text.size() < size) {
    std::snprintf(line, sizeof line, "%08u\t%s %s\t#%u 2026\t%u.%02u\r\n",
                  static_cast<unsigned>(random() % 100000000), words[random() % 16], words[random() % 16],
                  static_cast<unsigned>(1 + random() % 52), static_cast<unsigned>(1 + random() % 30),
                  static_cast<unsigned>(random() % 100));
    text += line;
  }
  text.resize(size);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::size_t megabytes = argc > 1 ? static_cast<std::size_t>(std::atoi(argv[1])) : 50;
  const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const bool withCommand = argc > 3 ? std::atoi(argv[3]) != 0 : true;

  const fs::path base = fs::temp_directory_path() / ("transfer-bench-" + std::to_string(std::random_device()()));
  fs::create_directories(base);
  const std::string dir = base.string() + "/";
  const std::string data = MakeSample(megabytes * 1000 * 1000);
  {
    std::ofstream out(dir + "BENCH.PRD", std::ios::binary);
    out << data;
  }
  const std::string command = "cd '" + dir + "' && mscompress BENCH.PRD";
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "mscompress failed: run scripts/install_packages.sh\n");
    return 1;
  }
  fs::copy_file(dir + "BENCH.PRD_", dir + "KEEP.PRD_");
  const std::string expected = DataCRC(data);

  bench::QuietUi ui;
  ui.processEvents = true;
  std::vector<Timing> plain, checkValue, smallBlocks, library, expand, command_;
  bool ok = true;
  long yields = 0, smallYields = 0;
  for (int i = 0; i < repeats; ++i) {
    plain.push_back(Measure([&] { ok &= PlainRead(dir + "BENCH.PRD", 64 * 1024) == data.size(); }));
    ui.yields = 0;
    checkValue.push_back(Measure([&] { ok &= FileCRC2(dir + "BENCH.PRD", ui) == expected; }));
    yields = ui.yields;
    if (i == 0) {  // slow; once is enough to show it
      ui.yields = 0;
      smallBlocks.push_back(Measure([&] { ok &= SmallBlockCheckValue(dir + "BENCH.PRD", ui) == expected; }));
      smallYields = ui.yields;
    }

    fs::remove(dir + "LIB.PRD");
    library.push_back(Measure([&] {
      msszdd_decompressor* decompressor = mspack_create_szdd_decompressor(nullptr);
      ok &= decompressor->decompress(decompressor, (dir + "KEEP.PRD_").c_str(), (dir + "LIB.PRD").c_str()) ==
            MSPACK_ERR_OK;
      mspack_destroy_szdd_decompressor(decompressor);
    }));

    fs::copy_file(dir + "KEEP.PRD_", dir + "BENCH.PRD_", fs::copy_options::overwrite_existing);
    expand.push_back(Measure([&] { ok &= ExpandFile(dir + "BENCH.PRD_") == dir + "BENCH.PRD"; }));
    ok &= fs::file_size(dir + "BENCH.PRD") == data.size();

    if (i == 0 && withCommand) {
      const std::string run = "msexpand < '" + dir + "KEEP.PRD_' > '" + dir + "CMD.PRD'";
      command_.push_back(Measure([&] { ok &= std::system(run.c_str()) == 0; }));
    }
  }
  ok &= DataCRC(data) == expected && fs::file_size(dir + "LIB.PRD") == data.size();

  std::printf("transfer: %zu MB file, compressed to %.1f MB, %d repeats (median)\n", megabytes,
              static_cast<double>(fs::file_size(dir + "KEEP.PRD_")) / 1e6, repeats);
  const Timing plainTime = Median(plain), libraryTime = Median(library);
  char note[96];
  std::printf("  (ratios: wall / cpu)\n");
  Print("plain read (64 KB)", plain, nullptr, "");
  std::snprintf(note, sizeof note, "the plain read; %ld yields", yields);
  Print("FileCRC2", checkValue, &plainTime, note);
  std::snprintf(note, sizeof note, "the plain read; %ld yields; once", smallYields);
  Print("512-byte reads + yields", smallBlocks, &plainTime, note);
  Print("library expansion", library, nullptr, "");
  Print("ExpandFile", expand, &libraryTime, "the library's own");
  if (withCommand) Print("msexpand command", command_, &libraryTime, "the library's own; once");
  fs::remove_all(base);
  if (!ok) std::fprintf(stderr, "a result was wrong\n");
  return ok ? 0 : 1;
}
