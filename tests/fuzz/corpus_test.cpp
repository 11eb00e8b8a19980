// The fuzz corpus read once more by every build: the seeds (small valid and broken
// files of each format) and every input that ever crashed a reader. Run under the
// sanitizers, this catches a reader that reads out of bounds again.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

std::string CorpusFile(const std::string& name) {
  std::ifstream in(fs::path(QUARNET_FUZZ_CORPUS) / name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FuzzCorpus, EveryFileIsReadWithoutCrashing) {
  int files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(QUARNET_FUZZ_CORPUS)) {
    const std::string bytes = CorpusFile(entry.path().filename().string());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ++files;
  }
  EXPECT_GE(files, 13) << "a seed for each of the thirteen readers";
}

}  // namespace
