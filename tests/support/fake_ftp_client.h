#pragma once
// An FtpClient that answers each command from a script, in virtual time: a command
// ends once the fake clock has moved on by its duration, so the rare paths (a server
// busy twenty times, a slow download) take no real time.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ftp/ftp_client.h"
#include "support/scripted_ui.h"

struct FakeFtpReply {
  int state = kFtpStateComplete;
  std::int32_t code = 226;
  std::string info = "226 Transfer complete.";
  std::string data;             // what GetChunk hands out
  std::int64_t durationMs = 0;  // how long the command runs
  std::string fileBytes;        // written to the local path of a Get that succeeds
};

class FakeFtpClient : public FtpClient {
 public:
  explicit FakeFtpClient(FakeClock& clock) : clock_(clock) {}

  // Replies for the next commands, in order; Quit and Close need none (they end at once).
  std::deque<FakeFtpReply> replies;
  // When set, every Quit runs and ends with this reply.
  std::optional<FakeFtpReply> quitReply;
  std::vector<FtpCommand> executed;  // every command but Quit and Close
  int quits = 0;
  int cancels = 0;
  FtpServer server;

  void SetServer(const FtpServer& s) override { server = s; }
  void SetRequestTimeout(int) override {}
  void Execute(const FtpCommand& command) override {
    const bool quit = command.kind == FtpCommand::Kind::Quit;
    if (quit || command.kind == FtpCommand::Kind::Close) {
      quits += quit;
      if (!quit || !quitReply) return;
      current_ = *quitReply;
    } else {
      executed.push_back(command);
      current_ =
          replies.empty() ? FakeFtpReply{kFtpStateError, 10007, "no reply scripted", "", 0, ""} : replies.front();
      if (!replies.empty()) replies.pop_front();
    }
    command_ = command;
    endsAt_ = clock_.now + current_.durationMs;
    running_ = true;
  }
  bool StillExecuting() const override { return running_; }
  int Poll(int) override {
    if (!running_ || clock_.now < endsAt_) return 0;
    running_ = false;
    code_ = current_.code;
    info_ = current_.info;
    data_ = current_.data;
    read_ = 0;
    if (current_.state == kFtpStateComplete && command_.kind == FtpCommand::Kind::Get) WriteFile();
    return current_.state;
  }
  void Cancel() override {
    running_ = false;
    ++cancels;
  }
  std::int32_t ResponseCode() const override { return code_; }
  std::string ResponseInfo() const override { return info_; }
  std::string GetChunk(std::size_t size) override {
    const std::string chunk = data_.substr(std::min(read_, data_.size()), size);
    read_ += chunk.size();
    return chunk;
  }
  std::string TakeTranscript() override { return {}; }
  bool LoggedOnInClear() const override { return false; }

 private:
  void WriteFile() const;

  FakeClock& clock_;
  FakeFtpReply current_;
  FtpCommand command_;
  std::int64_t endsAt_ = 0;
  bool running_ = false;
  std::int32_t code_ = 0;
  std::string info_;
  std::string data_;
  std::size_t read_ = 0;
};

inline void FakeFtpClient::WriteFile() const {
  if (std::FILE* file = std::fopen(command_.local.c_str(), "wb")) {
    std::fwrite(current_.fileBytes.data(), 1, current_.fileBytes.size(), file);
    std::fclose(file);
  }
}
