// Cost of the store's two hot paths: a frame's commit to the file and a read from memory.
// The file lives in a fresh folder under the system temp folder (a disk here, not tmpfs).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/store/sqlite_store.h"
#include "engine/store/store.h"

namespace fs = std::filesystem;

namespace {

class TempSave {
 public:
  TempSave() {
    std::string pattern = (fs::temp_directory_path() / "store_bench.XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    dir_ = pattern;
    std::string error;
    store_ = eng::SqliteStore::open((dir_ / "save.db").string(), &error);
    if (!store_) throw std::runtime_error(error);
  }
  ~TempSave() {
    store_.reset();
    fs::remove_all(dir_);
  }
  eng::SqliteStore& store() { return *store_; }

 private:
  fs::path dir_;
  std::unique_ptr<eng::SqliteStore> store_;
};

std::vector<std::string> keyNames(int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i)
    keys.push_back("Key" + std::to_string(i));
  return keys;
}

// The usual saving frame: one value changed, then the frame's commit.
void BM_SetIntAndEndFrame(benchmark::State& state) {
  TempSave save;
  int value = 0;
  for (auto _ : state) {
    save.store().setInt("Counter", ++value);
    save.store().endFrame();
  }
}
BENCHMARK(BM_SetIntAndEndFrame)->Repetitions(10)->ReportAggregatesOnly(true);

// A frame that writes many keys at once (a whole new save being seeded).
void BM_EightyWritesAndEndFrame(benchmark::State& state) {
  TempSave save;
  const std::vector<std::string> keys = keyNames(80);
  int value = 0;
  for (auto _ : state) {
    ++value;
    for (const std::string& key : keys)
      save.store().setInt(key, value);
    save.store().endFrame();
  }
}
BENCHMARK(BM_EightyWritesAndEndFrame)->Repetitions(10)->ReportAggregatesOnly(true);

// Most frames write nothing; their end must cost next to nothing.
void BM_EndFrameWithoutWrites(benchmark::State& state) {
  TempSave save;
  save.store().setInt("Counter", 1);
  save.store().endFrame();
  for (auto _ : state)
    save.store().endFrame();
}
BENCHMARK(BM_EndFrameWithoutWrites)->Repetitions(10)->ReportAggregatesOnly(true);

// Reads from a store holding about as many keys as a full save (~300).
void BM_GetInt(benchmark::State& state) {
  TempSave save;
  const std::vector<std::string> keys = keyNames(300);
  for (const std::string& key : keys)
    save.store().setInt(key, 1);
  save.store().endFrame();
  const bool present = state.range(0) == 1;
  const std::string probe = present ? "Key150" : "Absent150";
  for (auto _ : state)
    benchmark::DoNotOptimize(save.store().getInt(probe));
}
BENCHMARK(BM_GetInt)->ArgName("present")->Arg(1)->Arg(0)->Repetitions(10)->ReportAggregatesOnly(
    true);

}  // namespace
