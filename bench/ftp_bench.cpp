// Download speed over the Internet link: a 50 MB file fetched by GetFtpFile (the
// FTP engine on libcurl, with its waiting loop, progress estimate and the move of
// the finished file into place) from an FTP server on 127.0.0.1, compared in the
// same run with the curl command fetching the same file from the same server.
// Every figure is the median of the repeats.
//
// Usage: ftp_bench [megabytes] [repeats]

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/app_core.h"
#include "base/date_source.h"
#include "bench_support.h"
#include "ftp/curl_ftp_client.h"
#include "ftp/ftp_engine.h"
#include "ftp/ui/ftp_window.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const int megabytes = argc > 1 ? std::atoi(argv[1]) : 50;
  const int repeats = argc > 2 ? std::atoi(argv[2]) : 5;
  const fs::path work = fs::temp_directory_path() / ("quarnet-ftp-bench-" + std::to_string(getpid()));
  fs::create_directories(work / "tree" / "files" / "alt");
  fs::create_directories(work / "program");
  {
    std::ofstream out(work / "tree" / "files" / "alt" / "big.bin", std::ios::binary);
    std::string block(1 << 20, '\0');
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>((i * 7919) >> 3);
    for (int i = 0; i < megabytes; ++i) out << block;
  }

  int out[2];
  if (pipe(out) != 0) return 1;
  const pid_t server = fork();
  if (server == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) dup2(quiet, STDERR_FILENO);
    execl("/usr/bin/python3", "python3", QUARNET_FTP_SERVER_SCRIPT, "--root", (work / "tree").c_str(), "--user",
          "bench", "--password", "benchpass", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::string line;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  const int port = std::atoi(line.c_str());
  if (port <= 0) {
    std::fprintf(stderr, "ftp_bench: the FTP server did not start\n");
    return 1;
  }

  bench::QuietUi ui;
  bench::SteadyClock clock;
  AppCore core(ui, clock);
  core.paths.SetProgramDir((work / "program").string());
  SystemDateSource dates;
  CurlFtpClient client;
  QtFtpWindow window;
  FtpEngine engine(core, client, dates, window);
  const FtpServer account{"127.0.0.1", port, "bench", "benchpass", FtpTls::Off, ""};
  if (!engine.ConnectFtp(account) || !engine.ListFtpDirectory("/files/alt")) return 1;

  std::vector<double> ours, command;
  const std::string url = "ftp://bench:benchpass@127.0.0.1:" + std::to_string(port) + "/files/alt/big.bin";
  const std::string curl = "curl -s -o '" + (work / "curl.bin").string() + "' '" + url + "'";
  bool ok = true;
  for (int i = 0; i < repeats; ++i) {
    ours.push_back(bench::Seconds([&] { ok = engine.GetFtpFile("big.bin", "bench", false, false) && ok; }));
    command.push_back(bench::Seconds([&] { ok = std::system(curl.c_str()) == 0 && ok; }));
  }
  engine.DisconnectFtp();
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  const bool same = fs::file_size(work / "program" / "big.bin") == fs::file_size(work / "curl.bin");
  fs::remove_all(work);
  if (!ok || !same) {
    std::fprintf(stderr, "ftp_bench: a download failed\n");
    return 1;
  }
  const double a = bench::Median(ours), b = bench::Median(command);
  std::printf("%d MB from 127.0.0.1, median of %d:\n", megabytes, repeats);
  std::printf("  GetFtpFile (engine on libcurl)  %7.3f s  %7.1f MB/s\n", a, megabytes / a);
  std::printf("  curl command                    %7.3f s  %7.1f MB/s\n", b, megabytes / b);
  std::printf("  ratio                           %7.2f\n", a / b);
  return 0;
}
