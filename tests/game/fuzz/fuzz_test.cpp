// Seeded mutations of the files the game ships (scenes, templates, language packs, input scripts)
// fed to the real readers in the test's own process: each mutated file is either read or refused
// with a data error, never a crash, another exception or a hang (the suite's time limit).
//
// A longer run: QM_FUZZ_RUNS=200000 QM_FUZZ_SEED=7 build/tests/game/fuzz/fuzz_test

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/input_script.h"
#include "engine/core/scene_loader.h"
#include "game/frontend/localisation.h"
#include "tests/game/support/headless_game.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Chooses the reader in feed(). A new kind needs a case there and samples in shippedSamples().
enum class Kind { Scene, Template, Pack, Script };

// One shipped file, kept unchanged for the whole run; mutations work on copies. The tree stays
// null for packs and scripts, and Mutator::mutate goes by that, not by the kind.
struct Sample {
  Kind kind;
  std::string name;  // the scene's file, the template's name, the pack's or script's file
  std::string text;
  json tree;  // scenes and templates, for mutations that keep the JSON well formed
};

// Binary mode keeps the bytes as they are on disk, line ends included.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Parsing here is not guarded: a shipped scene or template that is not valid JSON throws and fails
// the test before any mutation. The order of the samples is that of the directory listing, and the
// seeded choice of a sample is an index into it.
std::vector<Sample> shippedSamples() {
  const fs::path data = QM_DATA_DIR;
  std::vector<Sample> out;
  for (const auto& e : fs::recursive_directory_iterator(data / "scenes")) {
    if (e.path().extension() != ".json") continue;
    const std::string text = readAll(e.path());
    const std::string name = fs::relative(e.path(), data).string();
    out.push_back({Kind::Scene, name, text, json::parse(text)});
  }
  for (const auto& e : fs::recursive_directory_iterator(data / "templates")) {
    // Files under an assets/ folder are what templates use (GUI skins, overlays), not templates.
    if (e.path().extension() != ".json" || e.path().string().find("/assets/") != std::string::npos)
      continue;
    // A template is named by its path below templates/ without the extension, so
    // templates/a/b.json becomes a/b.
    std::string name = fs::relative(e.path(), data / "templates").replace_extension().string();
    const std::string text = readAll(e.path());
    out.push_back({Kind::Template, name, text, json::parse(text)});
  }
  for (const auto& e : fs::directory_iterator(data / "Languages"))
    out.push_back({Kind::Pack, e.path().filename().string(), readAll(e.path()), {}});
  for (const auto& e : fs::directory_iterator(data / "runs")) {
    if (e.path().extension() == ".txt")
      out.push_back({Kind::Script, e.path().filename().string(), readAll(e.path()), {}});
  }
  return out;
}

// Values that have broken readers: out of every range, of the wrong type, empty, long, odd text.
const char* const kNumbers[] = {"1e999",
                                "-1e999",
                                "1e308",
                                "-1e308",
                                "1e-400",
                                "-1",
                                "0",
                                "-0",
                                "2147483648",
                                "9223372036854775807",
                                "18446744073709551616",
                                "4.5",
                                "1e38",
                                "3.5e38"};
// Used in two ways: words() puts them bare into the text, while tree() stores them as JSON
// strings.
const char* const kWords[] = {"",         "-1",    "nan",      "inf", "9223372036854775807",
                              "F",        "1e999", "touch",    "key", "down",
                              " = ",      "#n",    "..",       "/",   "Rigidbody",
                              "kit/ball", "began", "\xff\xfe", "\t"};

// Turns a sample into a damaged copy. All choices come from one generator in the order of the
// calls, so adding or removing a pick() changes each mutation that follows under the same seed.
class Mutator {
 public:
  explicit Mutator(unsigned seed) : rng_(seed) {}

  std::string mutate(const Sample& s) {
    // Without a tree only the first two strategies can be drawn, so tree() never gets a null
    // document.
    const int strategies = s.tree.is_null() ? 2 : 3;
    switch (pick(strategies)) {
      case 0:
        return bytes(s.text);
      case 1:
        return words(s.text);
      default:
        return tree(s.tree);
    }
  }

 private:
  // Gives 0 to n - 1. n must not be 0, as n - 1 would wrap round to the largest size_t; the
  // callers rule out empty text and empty containers first.
  size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

  // Flips, drops, repeats or cuts a few bytes.
  std::string bytes(std::string t) {
    // Makes one to four edits. A cut or an erase can leave nothing, and the check for empty text
    // then ends the loop before pick() is asked for a position.
    for (size_t n = 1 + pick(4); n > 0 && !t.empty(); --n) {
      const size_t at = pick(t.size());
      switch (pick(5)) {
        case 0:
          t[at] = static_cast<char>(t[at] ^ (1 << pick(8)));
          break;
        case 1:
          // The count may run past the end; std::string erases only what is there, and substr
          // below shortens its copy in the same way.
          t.erase(at, 1 + pick(16));
          break;
        case 2:
          t.insert(at, t.substr(pick(t.size()), 1 + pick(64)));
          break;
        case 3:
          t.resize(at);
          break;
        default:
          t.insert(at, 1, static_cast<char>(pick(256)));
          break;
      }
    }
    return t;
  }

  // Puts an odd value in place of a word, or a long line in place of a line.
  std::string words(std::string t) {
    if (t.empty()) return kWords[pick(std::size(kWords))];
    size_t at = pick(t.size());
    // The word runs from just after the last separator at or before the chosen position up to the
    // next one. In "mass": 2, with the position on the 2, the space before it and the comma after
    // it are the bounds, so just the 2 is replaced. Between two neighbouring separators the word
    // is empty and the value is inserted.
    const size_t start = t.find_last_of(" \n\t\",:[", at);
    const size_t from = start == std::string::npos ? 0 : start + 1;
    const size_t end = t.find_first_of(" \n\t\",:]", from);
    const size_t to = end == std::string::npos ? t.size() : end;
    std::string value =
        pick(2) ? kNumbers[pick(std::size(kNumbers))] : kWords[pick(std::size(kWords))];
    // One time in eight the value becomes a run of 200 to 399 letters instead, to try the readers
    // on long input.
    if (pick(8) == 0) value = std::string(200 + pick(200), 'x');
    return t.replace(from, to - from, value);
  }

  // Changes one value deep in the file, keeping the JSON well formed except for raw numbers.
  std::string tree(json j) {
    // The document came in by value, so changing it through this pointer leaves the sample intact
    // for later runs.
    json* node = &j;
    std::string key;
    for (int depth = 0; depth < 12 && (node->is_object() || node->is_array()) && !node->empty();
         ++depth) {
      // From the second level on there is one chance in four of stopping, so whole objects and
      // arrays get replaced as well as single values. The root is passed over unless it is empty
      // or a plain value.
      if (pick(4) == 0 && depth > 0) break;
      auto it = node->begin();
      std::advance(it, pick(node->size()));
      key = node->is_object() ? it.key() : "";
      node = &*it;
    }
    // A JSON value cannot hold a number such as 1e999, so this string marks the place and the
    // number goes in after the dump: {"mass":"@@raw@@"} becomes {"mass":1e999}.
    const std::string placeholder = "@@raw@@";
    switch (pick(6)) {
      case 0:
        *node = placeholder;
        break;
      case 1:
        *node = kWords[pick(std::size(kWords))];
        break;
      case 2:
        *node = json::array({placeholder, 1, 2});
        break;
      case 3:
        *node = nullptr;
        break;
      case 4:
        *node = json::object({{"type", "Rigidbody"}, {"mass", -1}});
        break;
      default:
        *node = pick(2) ? json(true) : json::object();
        break;
    }
    // The replace handler is needed because one of kWords is not valid UTF-8, and the default
    // handler would throw here, in the test's own code, before a reader saw the text.
    std::string text = j.dump(-1, ' ', false, json::error_handler_t::replace);
    const std::string quoted = "\"" + placeholder + "\"";
    for (size_t at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at))
      text.replace(at, quoted.size(), kNumbers[pick(std::size(kNumbers))]);
    return text;
  }

  std::mt19937 rng_;
};

// An unset or empty variable gives the fallback. Text that does not start with a number reads as
// 0, as strtol has it.
long envNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// What each reader makes of the text; a refusal comes back as its message.
bool feed(eng::Engine& engine, const Sample& s, const std::string& text, std::string* refusal) {
  // Scenes and templates are refused by an exception, so reaching their return means they were
  // read. Packs and scripts return false and fill in the message.
  switch (s.kind) {
    case Kind::Scene:
      engine.loader().parseScene(text, s.name);
      return true;
    case Kind::Template:
      engine.loader().parseTemplate(text, s.name);
      return true;
    case Kind::Pack: {
      LanguagePack pack;
      std::string directory = LanguageManager::kInitialDirectory;
      const bool read = readPackText(
          text, pack, &directory, [](const std::string&) {}, refusal);
      // Reading may change the directory, so the path is built from what the mutated pack left
      // there, to run that step on odd values too.
      if (read) packFilePath(directory, Language::English);
      return read;
    }
    case Kind::Script: {
      eng::InputScript script;
      if (!script.parse(text, s.name, refusal)) return false;
      eng::InputState input;
      // A mutated script can name a huge last frame, so at most 2000 frames are played to keep a
      // run short.
      for (long f = 1; f <= std::min(script.lastFrame(), 2000L); ++f) {
        input.beginFrame();
        script.apply(f, input);
      }
      return true;
    }
  }
  return false;
}

TEST(Fuzz, MutatedShippedFilesAreReadOrRefusedWithADataError) {
  const long runs = envNumber("QM_FUZZ_RUNS", 15000);
  const unsigned seed = static_cast<unsigned>(envNumber("QM_FUZZ_SEED", 20));
  HeadlessGame game;
  ASSERT_TRUE(game.ready()) << game.error();
  const std::vector<Sample> samples = shippedSamples();
  // Catches a wrong or half-empty data folder, and keeps the modulo below from dividing by zero.
  ASSERT_GT(samples.size(), 200u);
  // The unchanged files must all be read first; otherwise a refusal later on would say nothing
  // about the mutation.
  for (const Sample& s : samples) {
    std::string why;
    ASSERT_NO_THROW(ASSERT_TRUE(feed(game.engine(), s, s.text, &why)) << why) << s.name;
  }

  Mutator mutator(seed);
  // A generator of its own picks the samples, so the number of picks a mutation uses does not
  // shift which file comes next.
  std::mt19937 order(seed);
  long read = 0, refused = 0;
  const auto start = std::chrono::steady_clock::now();
  for (long i = 0; i < runs; ++i) {
    const Sample& s = samples[order() % samples.size()];
    const std::string text = mutator.mutate(s);
    std::string why;
    try {
      (feed(game.engine(), s, text, &why) ? read : refused)++;
    } catch (const eng::DataError&) {
      // A data error is a proper refusal and counts like a false return. Another standard
      // exception goes to the handler below and ends the test.
      ++refused;
    } catch (const std::exception& e) {
      // The input may hold bytes that cannot be printed, so it is saved to a file, and the message
      // gives the run and the seed beside it.
      const std::string kept = ::testing::TempDir() + "fuzz-failure.txt";
      std::ofstream(kept, std::ios::binary) << text;
      FAIL() << s.name << ", run " << i << " of seed " << seed << ": " << e.what()
             << " (the input is in " << kept << ")";
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "fuzz: seed " << seed << ", " << runs << " inputs (" << read << " read, " << refused
            << " refused) in " << seconds << " s, " << static_cast<long>(runs / seconds)
            << " inputs/s\n";
  // Both outcomes must occur. With no refusals the mutations would be too mild to test anything,
  // and with no reads they would not get past the first checks of a reader.
  EXPECT_GT(refused, 0);
  EXPECT_GT(read, 0);
}

}  // namespace
}  // namespace game::test
