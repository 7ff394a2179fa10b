// Whole files as the loaders read them: every byte whatever size the file reports, and a clear
// refusal for what is no file.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/assets.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

TEST(DataFile, IsReadWholeWhateverSizeItReports) {
  const fs::path dir = fs::temp_directory_path() / ("qm_data_file_" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::string big;
  for (int i = 0; big.size() < 70000; ++i)
    big += std::to_string(i) + (i % 7 ? ' ' : '\n');
  std::ofstream(dir / "big.json", std::ios::binary) << big;
  std::ofstream(dir / "empty.json");
  std::string text = "left over";
  ASSERT_TRUE(readWholeFile((dir / "big.json").string(), &text));
  EXPECT_EQ(text, big);
  ASSERT_TRUE(readWholeFile((dir / "empty.json").string(), &text));
  EXPECT_EQ(text, "");
  // A file that reports no length has its bytes all the same.
  ASSERT_TRUE(readWholeFile("/proc/self/status", &text));
  EXPECT_NE(text.find("Name:"), std::string::npos);
  text = "kept";
  EXPECT_FALSE(readWholeFile(dir.string(), &text)) << "a folder";
  EXPECT_FALSE(readWholeFile((dir / "missing.json").string(), &text));
  EXPECT_EQ(text, "kept") << "a refused read leaves the text alone";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace eng
