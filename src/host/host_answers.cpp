/*
 * Pulls values out of the host's answers in the receive buffer. Each reader finds the first
 * occurrence of a keyword and takes either a fixed-width field in front of it or the text between
 * two keywords, after checking that the field lies wholly inside the buffer. Numbers go through
 * IntegerField, which gives 0 for unreadable text and clamps numbers out of range.
 */
#include "host/host_answers.h"

#include <cmath>
#include <limits>

#include "base/feedback.h"
#include "base/text.h"
#include "host/protocol.h"

namespace {

// A number of the answer as an integer of the field's type. A number the type cannot
// hold ("9e99" fits in seven characters) takes the nearest value it can.
template <typename Integer>
Integer IntegerField(std::string_view text) {
  const double value = ParseNumber(std::string(text));
  if (std::isnan(value)) return 0;
  if (value <= std::numeric_limits<Integer>::min()) return std::numeric_limits<Integer>::min();
  if (value >= std::numeric_limits<Integer>::max()) return std::numeric_limits<Integer>::max();
  // The cast truncates toward zero, so 12.9 gives 12 and -12.9 gives -12.
  return static_cast<Integer>(value);
}

}  // namespace

std::optional<FileHeader> ReadFileHeaderBefore(std::string_view buffer, std::string_view startKeyword) {
  const std::size_t startAt = buffer.find(startKeyword);
  constexpr auto width = static_cast<std::size_t>(host::kFileHeaderWidth);
  if (startAt == std::string_view::npos || startAt < width) return std::nullopt;
  const std::string_view header = buffer.substr(startAt - width, width);
  FileHeader result;
  result.checkValue = IntegerField<std::int16_t>(header.substr(0, host::kHeaderCheckWidth));
  result.size = IntegerField<std::int32_t>(header.substr(host::kHeaderCheckWidth, host::kHeaderSizeWidth));
  // The header splits into the check value, then the size, then the name, which fills the rest of
  // kFileHeaderWidth.
  result.name = TrimBlanks(header.substr(host::kHeaderCheckWidth + host::kHeaderSizeWidth));
  return result;
}

std::optional<std::string> ReadFieldBefore(std::string_view buffer, std::string_view keyword, int width) {
  const std::size_t at = buffer.find(keyword);
  const auto fieldWidth = static_cast<std::size_t>(width);
  if (at == std::string_view::npos || at < fieldWidth) return std::nullopt;
  return TrimBlanks(buffer.substr(at - fieldWidth, fieldWidth));
}

std::optional<HostMessage> ReadHostMessage(std::string_view buffer) {
  const std::string_view startKeyword = host::kStartMessage;
  const std::size_t start = buffer.find(startKeyword);
  const std::size_t end = buffer.find(host::kEndMessage);
  if (start == std::string_view::npos || end == std::string_view::npos) return std::nullopt;
  const std::size_t textAt = start + startKeyword.size();
  // The character just before the end keyword is the disposition digit, and the text lies between
  // the start keyword and that digit. With the start keyword ending at 10 and the end keyword at
  // 15, the text is characters 10 to 13 and the digit is character 14. An end keyword found before
  // the start keyword also fails here.
  if (end < textAt + 1) return std::nullopt;
  HostMessage message;
  message.text = std::string(buffer.substr(textAt, end - 1 - textAt));
  message.disposition = static_cast<int>(ParseNumber(std::string(buffer.substr(end - 1, 1))));
  return message;
}
