#pragma once
// What the program reads out of the host's answers in the receive buffer. The host is
// outside input: each reader takes the buffer as it came, never reads outside it, and
// gives nothing when the answer does not hold what it should.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The fixed-width header in front of a file's start keyword: the check value, the
// size and the base name of the file (trimmed).
struct FileHeader {
  std::int16_t checkValue = 0;
  std::int32_t size = 0;
  std::string name;
};
// Nothing when the buffer holds no start keyword or too little in front of it.
std::optional<FileHeader> ReadFileHeaderBefore(std::string_view buffer, std::string_view startKeyword);

// The field of `width` characters in front of a keyword, trimmed; nothing when the
// keyword is missing or has too little in front of it.
std::optional<std::string> ReadFieldBefore(std::string_view buffer, std::string_view keyword, int width);

// A message from the distributor: its text and the digit after it that says what the
// program does with it (0 end the command, 2 show it now, else show it at the end).
struct HostMessage {
  std::string text;
  int disposition = 0;
};
// The message between the start and end keywords; nothing when either is missing or
// there is no room for the digit.
std::optional<HostMessage> ReadHostMessage(std::string_view buffer);
