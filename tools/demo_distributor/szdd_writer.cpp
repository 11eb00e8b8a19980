/*
 * Compresses a byte string into the SZDD layout. The header is a fixed signature, the mode letter
 * 'A', the missing character and the uncompressed length as four bytes, low byte first. The body
 * is groups of up to eight items, each group led by a flags byte: a 1 bit marks a literal byte and
 * a 0 bit a two-byte back-reference into the expander's 4096-byte window. Matches are chosen
 * greedily through hash chains over three-byte prefixes: head holds the newest position for each
 * hash, and previous links each position to the one before it with the same hash.
 */
#include "szdd_writer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr std::size_t kWindow = 4096;
constexpr std::size_t kStart = kWindow - 16;  // where the expander writes its first byte
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 18;
// A match may reach back less than a whole window: its source must still be there
// when the expander copies it.
constexpr std::size_t kMaxDistance = kWindow - kMaxMatch;
constexpr int kChainDepth = 48;
constexpr std::size_t kHashSize = 1 << 15;

std::size_t Hash(const unsigned char* p) {
  return ((static_cast<std::size_t>(p[0]) << 10) ^ (static_cast<std::size_t>(p[1]) << 5) ^ p[2]) & (kHashSize - 1);
}

}  // namespace

std::string SzddCompress(const std::string& data, char missingChar) {
  std::string out = std::string("SZDD\x88\xF0\x27\x33", 8);
  out += 'A';
  out += missingChar;
  const auto length = static_cast<std::uint32_t>(data.size());
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((length >> shift) & 0xFF);

  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  const std::size_t n = data.size();
  std::vector<std::int64_t> head(kHashSize, -1);
  std::vector<std::int64_t> previous(kWindow, -1);
  const auto insert = [&](std::size_t at) {
    if (at + kMinMatch > n) return;
    const std::size_t h = Hash(bytes + at);
    previous[at % kWindow] = head[h];
    head[h] = static_cast<std::int64_t>(at);
  };

  std::size_t flagsAt = 0;
  int bit = 8;
  std::size_t i = 0;
  while (i < n) {
    if (bit == 8) {
      flagsAt = out.size();
      out += '\0';
      bit = 0;
    }
    std::size_t bestLength = 0, bestFrom = 0;
    if (i + kMinMatch <= n) {
      std::int64_t candidate = head[Hash(bytes + i)];
      const std::size_t limit = std::min(kMaxMatch, n - i);
      for (int depth = 0; depth < kChainDepth && candidate >= 0; ++depth) {
        const auto from = static_cast<std::size_t>(candidate);
        // Chains run from newest to oldest, so once a candidate is too far back every later one is
        // too.
        if (i - from > kMaxDistance) break;
        std::size_t length = 0;
        while (length < limit && bytes[from + length] == bytes[i + length]) ++length;
        if (length > bestLength) {
          bestLength = length;
          bestFrom = from;
          if (length == limit) break;
        }
        const std::int64_t next = previous[from % kWindow];
        if (next >= candidate) break;  // the slot was reused by a newer position
        candidate = next;
      }
    }
    if (bestLength >= kMinMatch) {
      // Output offset k sits at window position (kStart + k) % kWindow, so offset 20 gives 4100 %
      // 4096 = 4. Position 0x9AB with length 5 is written as 0xAB and then 0x92: the top four
      // position bits sit above the length minus 3, which limits lengths to 3..18.
      const std::size_t position = (kStart + bestFrom) % kWindow;
      out += static_cast<char>(position & 0xFF);
      out += static_cast<char>(((position >> 4) & 0xF0) | (bestLength - kMinMatch));
      for (std::size_t k = 0; k < bestLength; ++k) insert(i + k);
      i += bestLength;
    } else {
      // Bits fill from bit 0 upward in the flags byte reserved when the group began.
      out[flagsAt] = static_cast<char>(static_cast<unsigned char>(out[flagsAt]) | (1u << bit));
      out += static_cast<char>(bytes[i]);
      insert(i);
      ++i;
    }
    ++bit;
  }
  return out;
}
