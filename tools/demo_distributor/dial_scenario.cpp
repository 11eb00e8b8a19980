/*
 * Turns a comma-separated list of outcome words into dial results, all with the same delay, and
 * hands them out one per dial, repeating the last once the list is used up.
 */
#include "dial_scenario.h"

#include <algorithm>
#include <sstream>

const char* DialScenario::Words() {
  return "connect[:SPEED], busy, no-dial-tone, no-answer, no-carrier, voice, silent";
}

std::optional<DialScenario> DialScenario::Parse(const std::string& text, std::int64_t delayMs) {
  DialScenario scenario;
  std::istringstream words(text);
  std::string word;
  while (std::getline(words, word, ',')) {
    DialResult result;
    result.delayMs = delayMs;
    if (word == "connect" || word.rfind("connect:", 0) == 0) {
      result.kind = DialResult::Connect;
      // "connect:2400" is longer than the 8 characters of "connect:", leaving speed "2400"; a bare
      // "connect" or "connect:" has none.
      if (word.size() > 8) result.speed = word.substr(8);
    } else if (word == "busy") {
      result.kind = DialResult::Busy;
    } else if (word == "no-dial-tone") {
      result.kind = DialResult::NoDialTone;
    } else if (word == "no-answer") {
      result.kind = DialResult::NoAnswer;
    } else if (word == "no-carrier") {
      result.kind = DialResult::NoCarrier;
    } else if (word == "voice") {
      result.kind = DialResult::Voice;
    } else if (word == "silent") {
      result.kind = DialResult::Silent;
    } else {
      return std::nullopt;
    }
    scenario.results_.push_back(result);
  }
  // An empty text, or an empty word as in "busy,,connect", yields nothing.
  if (scenario.results_.empty()) return std::nullopt;
  return scenario;
}

DialResult DialScenario::Next() {
  // Example with busy,connect: the first call gives busy, every later one connect.
  const DialResult result = results_[std::min(next_, results_.size() - 1)];
  ++next_;
  return result;
}
