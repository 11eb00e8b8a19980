#include "modem/check_value.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/feedback.h"
#include "base/paths.h"

namespace {

// Bytes taken at once by ChunkSums: small enough that its 32-bit lanes cannot overflow.
constexpr std::size_t kChunkSize = 16 * 1024;
// Bytes read from a file between two yields; a multiple of 512 like the blocks of the line.
constexpr std::size_t kFileBlockSize = 64 * 1024;

// For bytes b0 ... b(n-1) of one chunk: plain = sum of b(i), weighted = sum of i x b(i).
void ChunkSums(const unsigned char* data, std::size_t size, std::uint64_t& plain, std::uint64_t& weighted) {
  plain = 0;
  weighted = 0;
  std::size_t done = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time: the weight of byte j of vector m is 16m + j. The sum of
  // j x b is taken with multiply-add against the weights 0 to 15; the sum of m x (the
  // vector's byte sum) follows from the running sum of the vectors before each one.
  const std::size_t vectors = size / 16;
  if (vectors > 0) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lowWeights = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
    const __m128i highWeights = _mm_setr_epi16(8, 9, 10, 11, 12, 13, 14, 15);
    __m128i sums = zero;    // bytes of the vectors so far (two 64-bit lanes)
    __m128i before = zero;  // for each vector, the bytes of the vectors before it, added up
    __m128i inside = zero;  // j x b within the vectors (four 32-bit lanes)
    for (std::size_t m = 0; m < vectors; ++m) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * m));
      before = _mm_add_epi64(before, sums);
      sums = _mm_add_epi64(sums, _mm_sad_epu8(v, zero));
      inside = _mm_add_epi32(inside, _mm_madd_epi16(_mm_unpacklo_epi8(v, zero), lowWeights));
      inside = _mm_add_epi32(inside, _mm_madd_epi16(_mm_unpackhi_epi8(v, zero), highWeights));
    }
    alignas(16) std::uint64_t sumLanes[2], beforeLanes[2];
    alignas(16) std::uint32_t insideLanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(sumLanes), sums);
    _mm_store_si128(reinterpret_cast<__m128i*>(beforeLanes), before);
    _mm_store_si128(reinterpret_cast<__m128i*>(insideLanes), inside);
    plain = sumLanes[0] + sumLanes[1];
    // Each vector's sum s(m) was counted in `before` once for every later vector:
    // before = sum of s(m) x (vectors - 1 - m), so sum of m x s(m) = (vectors - 1) x plain - before.
    const std::uint64_t byVector = (vectors - 1) * plain - (beforeLanes[0] + beforeLanes[1]);
    weighted = 16 * byVector + insideLanes[0] + insideLanes[1] + insideLanes[2] + insideLanes[3];
    done = vectors * 16;
  }
#endif
  for (std::size_t i = done; i < size; ++i) {
    plain += data[i];
    weighted += i * data[i];
  }
}

}  // namespace

void CheckSum::Add(std::string_view bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t left = bytes.size();
  while (left > 0) {
    const std::size_t size = left < kChunkSize ? left : kChunkSize;
    std::uint64_t plain = 0, weighted = 0;
    ChunkSums(data, size, plain, weighted);
    // The chunk's first byte stands at position_ + 1: its part of the sum is
    // (position_ + 1) x plain + weighted, taken modulo 1000.
    const std::uint64_t first = (position_ + 1) % 1000;
    sum_ = static_cast<std::uint32_t>((sum_ + first * (plain % 1000) + weighted % 1000) % 1000);
    position_ += size;
    data += size;
    left -= size;
  }
}

std::string CheckSum::Text() const {
  char text[4];
  std::snprintf(text, sizeof text, "%03u", static_cast<unsigned>(sum_));
  return text;
}

std::string DataCRC(std::string_view text) {
  CheckSum sum;
  sum.Add(text);
  return sum.Text();
}

std::string FileCRC2(const std::string& path, Ui& ui) {
  const int fd = ::open(ResolvePath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "XXX";
  std::vector<char> block(kFileBlockSize);
  CheckSum sum;
  for (;;) {
    const ssize_t n = ::read(fd, block.data(), block.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return "XXX";
    }
    if (n == 0) break;
    sum.Add(std::string_view(block.data(), static_cast<std::size_t>(n)));
    ui.Yield();
  }
  ::close(fd);
  return sum.Text();
}

bool CheckValuesMatch(const std::string& announced, const std::string& computed) {
  if (computed == "XXX") return false;
  return ParseNumber(announced) == ParseNumber(computed);
}
