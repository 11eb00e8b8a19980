/*
 * Scrambles and unscrambles text by walking ScrambleTable. Each character uses the current entry,
 * then the index advances, wrapping from 89 back to 1. Unscrambling must start at the same index
 * as scrambling, and the index carries on across calls on one Scrambler.
 */
#include "customer/scrambler.h"

const std::array<std::uint8_t, kScrambleTableSize + 1> ScrambleTable = {
    0,  // not used: the index runs from 1
    118, 110, 7,   122, 29,  120, 100, 102, 41,  2,   124, 15, 8,  92,  37, 94, 105, 7,  63,  97,  116, 96,  19,
    125, 70,  24,  4,   59,  65,  116, 93,  38,  32,  98,  25, 73, 36,  45, 40, 44,  68, 120, 8,   30,  125, 77,
    76,  76,  33,  23,  103, 30,  39,  123, 113, 112, 7,   56, 73, 65,  4,  87, 48,  86, 34,  112, 114, 75,  124,
    86,  110, 121, 126, 85,  4,   43,  115, 84,  116, 5,   29, 63, 119, 81, 18, 64,  8,  123, 50,
};

Scrambler::Scrambler(int start) : index_(start) {
  // An out-of-range start throws, so Entry only ever reads entries 1 to 89.
  if (start < 1 || start > kScrambleTableSize) throw ScrambleError("scramble start index out of range");
}

std::string Scrambler::ScrambleText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const int c = static_cast<unsigned char>(ch);
    const int t = Entry();
    // A character of 128 or more would overflow a byte when t is added, so it is
    // stored as a marker byte 0 followed by c - t.
    if (c >= 128) {
      out += '\0';
      out += static_cast<char>(c - t);
    } else {
      // With an entry of 10, 'A' (65) is stored as 75, and byte 200 is stored as 0 then 190.
      out += static_cast<char>(c + t);
    }
    Advance();
  }
  return out;
}

std::string Scrambler::UnscrambleText(std::string_view stored) {
  std::string out;
  out.reserve(stored.size());
  for (std::size_t i = 0; i < stored.size(); ++i) {
    const int b = static_cast<unsigned char>(stored[i]);
    const int t = Entry();
    int c;
    if (b != 0) {
      c = b - t;
    } else {
      if (i + 1 >= stored.size()) throw ScrambleError("a scrambled text ends inside a character");
      // A zero byte consumes the next byte too, yet the index advances only once, matching the
      // scramble side.
      c = static_cast<unsigned char>(stored[++i]) + t;
    }
    if (c < 0 || c > 255) throw ScrambleError("a scrambled text holds an invalid character");
    out += static_cast<char>(c);
    Advance();
  }
  return out;
}
