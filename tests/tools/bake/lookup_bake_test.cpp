// The committed lighting lookups are what the game's own bakers make from the committed
// description now, and the baking tool refuses a bad description, naming the file, the object and
// the field, before it writes anything.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/data_error.h"
#include "tools/bake/lookup_bake.h"

namespace bake {
namespace {

namespace fs = std::filesystem;

// Records a failure and returns null when the file can't be loaded or decoded, without ending the
// test itself. Callers must check the pointer before using it.
eng::TexturePtr readPng(const fs::path& path) {
  std::string error;
  eng::TexturePtr t = eng::loadTextureFile(path.string(), &error);
  if (!t || !t->ensurePixels()) ADD_FAILURE() << "cannot read " << path << ": " << error;
  return t && !t->rgba.empty() ? t : nullptr;
}

TEST(CommittedLookups, AreWhatTheBakersMakeFromTheDescriptionNow) {
  const LookupBakes bakes(QM_DATA_DIR, QM_LOOKUP_DESCRIPTION);
  // Without this an empty description would pass, since the loop below would compare nothing.
  ASSERT_FALSE(bakes.entries().empty());
  for (const LookupBakes::Entry& e : bakes.entries()) {
    SCOPED_TRACE(e.object + " -> " + e.target);
    const eng::TexturePtr baked = bakes.bake(e);
    const eng::TexturePtr committed = readPng(fs::path(QM_DATA_DIR) / e.target);
    ASSERT_TRUE(baked && committed);
    // Sizes are compared before bytes because buffers of equal length can have different shapes: 8
    // by 2 and 4 by 4 both hold 64 bytes.
    ASSERT_EQ(committed->width, baked->width);
    ASSERT_EQ(committed->height, baked->height);
    // An expectation, not an assertion, so one run names every stale file whose size still
    // matches. Comparing inside EXPECT_TRUE keeps GoogleTest from printing the pixel buffers.
    EXPECT_TRUE(committed->rgba == baked->rgba)
        << "the committed file is not what the baker makes now: run "
           "build/tools/bake/lookup_bake tools/bake/lookups.json and commit the result";
  }
}

// A scratch folder holding description files.
class Description : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char dir[] = "/tmp/qm_bake_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Wraps the text as the body of the objects list. The serial number gives every description its
  // own file, d0.json, then d1.json, so an error that names the file can be tied to one case. The
  // text is not checked: "" makes an empty list and "{" makes broken JSON, and both are used as
  // bad input.
  std::string write(const std::string& objects) {
    const std::string file = (dir_ / ("d" + std::to_string(serial_++) + ".json")).string();
    std::ofstream(file) << R"({"objects": [)" << objects << "]}";
    return file;
  }
  // Runs the tool; its exit status, with what it printed on stderr in *err.
  int run(const std::string& args, std::string* err) const {
    const fs::path errFile = dir_ / "stderr.txt";
    const std::string cmd =
        std::string(QM_LOOKUP_BAKE) + " " + args + " >/dev/null 2>" + errFile.string();
    // The command goes through the shell, which does the redirection. Each run replaces
    // stderr.txt, so *err holds the last run's messages only.
    const int status = std::system(cmd.c_str());
    std::stringstream text;
    text << std::ifstream(errFile).rdbuf();
    *err = text.str();
    // std::system returns an encoded wait status, so the exit code has to be unpacked. The -1
    // can't be confused with the 0 and 2 that the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir_;
  int serial_ = 0;
};

// The fields are raw JSON placed after a comma, so they must hold at least one member; an empty
// string would leave the comma dangling.
std::string bakerObject(const std::string& name, const std::string& fields) {
  return R"({"name": ")" + name + R"(", "components": [{"type": "MobileISpecLookupTexture", )" +
         fields + "}]}";
}

TEST_F(Description, RefusedWithTheFileObjectAndFieldNamed) {
  const std::string target = R"("TargetPath": "textures/lookup/t.png")";
  // Each entry pairs an objects body with a piece of the message it must cause. Most reuse the
  // valid target above, so that only one thing is wrong. For the broken JSON the piece is empty,
  // which any message contains, so there only the file name is checked.
  const std::pair<std::string, std::string> bad[] = {
      {bakerObject("A", target + R"(, "width": 0)"),
       "object 'A': component 'MobileISpecLookupTexture': field 'width': must be 1 … 1024, not 0"},
      {bakerObject("A", target + R"(, "height": 5000)"),
       "field 'height': must be 1 … 1024, not 5000"},
      {bakerObject("A", R"("width": 8)"),
       "object 'A': component 'MobileISpecLookupTexture': field "
       "'TargetPath': names no file to bake into"},
      {bakerObject("A", R"("TargetPath": "sounds/t.png")"),
       "field 'TargetPath': 'sounds/t.png' is not a PNG under textures/"},
      {bakerObject("A", R"("TargetPath": "textures/t.jpg")"),
       "field 'TargetPath': 'textures/t.jpg'"},
      {bakerObject("A", R"("TargetPath": "textures/../../t.png")"), "field 'TargetPath': "},
      {bakerObject("A", target) + "," + bakerObject("B", target),
       "object 'B': component 'MobileISpecLookupTexture': field 'TargetPath': "
       "'textures/lookup/t.png' is baked by another object too"},
      {bakerObject("A", target + R"(, "RimPow": 3)"),
       "object 'A': component "
       "'MobileISpecLookupTexture': field 'RimPow'"},
      {bakerObject("A", target + R"(, "width": "wide")"), "field 'width'"},
      {R"({"name": "T", "components": [{"type": "ToonPack", )" + target + "}]}",
       "object 'T': component 'ToonPack': field 'gradient': a toon bake needs its colour ramp"},
      {R"({"name": "T", "components": [{"type": "ToonPack", )" + target +
           R"(, "gradient": "textures/lookup/none.png"}]})",
       "object 'T': component 'ToonPack': field 'gradient'"},
      {R"({"name": "L", "components": [{"type": "Light"}]})",
       "object 'L': component 'Light': is not a lookup baker"},
      {R"({"name": "A", "components": [{"type": "ToonPack"}, {"type": "ToonPack"}]})",
       "object 'A': must hold one lookup baker and nothing else"},
      {R"({"name": "A", "children": [{"name": "C"}], "components": [{"type": "ToonPack"}]})",
       "object 'A': must hold one lookup baker and nothing else"},
      {"", "describes no bake"},
      {"{", ""},
  };
  for (const auto& [objects, message] : bad) {
    SCOPED_TRACE(objects);
    const std::string file = write(objects);
    try {
      // Construction alone must throw, since all checks on the description happen there, before
      // any bake is asked for.
      LookupBakes bakes(QM_DATA_DIR, file);
      ADD_FAILURE() << "accepted";
    } catch (const eng::DataError& e) {
      const std::string what = e.what();
      // rfind with position 0 can match only at the start, so the message has to begin with the
      // file's path.
      EXPECT_EQ(what.rfind(file, 0), 0u) << what;
      EXPECT_NE(what.find(message), std::string::npos) << what;
    }
  }
}

TEST_F(Description, TheToolWritesEachBakeOrOnBadInputNothing) {
  fs::create_directories(dir_ / "data");
  // The folder textures/a does not exist in the new data folder, so the tool has to create it. Two
  // baker classes are used, to cover more than one kind of bake.
  const std::string good = write(
      bakerObject("Wide", R"("TargetPath": "textures/a/wide.png", "width": 8, "height": 2)") + "," +
      R"({"name": "Soft", "components": [{"type": "MobileSkinLookupTexture",
          "TargetPath": "textures/b.png", "width": 3, "height": 5}]})");
  std::string err;
  ASSERT_EQ(run("--data " + (dir_ / "data").string() + " " + good, &err), 0) << err;
  // The same description is baked again in this process and compared with the files the tool
  // wrote. This covers the row order as well: a PNG stored upside down would read back with its
  // rows reversed.
  const LookupBakes bakes((dir_ / "data").string(), good);
  for (const LookupBakes::Entry& e : bakes.entries()) {
    SCOPED_TRACE(e.target);
    const eng::TexturePtr written = readPng(dir_ / "data" / e.target);
    ASSERT_TRUE(written);
    EXPECT_TRUE(written->rgba == bakes.bake(e)->rgba);
  }

  // The first bake is sound, the second is not: neither is written.
  const std::string bad =
      write(bakerObject("Fine", R"("TargetPath": "textures/c.png")") + "," +
            bakerObject("Broken", R"("TargetPath": "textures/d.png", "width": -1)"));
  // Exit status 2 stands for a refused description. The valid object comes first on purpose: a
  // tool that checked and wrote one object at a time would already have left c.png behind.
  EXPECT_EQ(run("--data " + (dir_ / "data").string() + " " + bad, &err), 2);
  EXPECT_NE(err.find(bad + ": object 'Broken': component 'MobileISpecLookupTexture': field "
                           "'width': must be 1"),
            std::string::npos)
      << err;
  EXPECT_FALSE(fs::exists(dir_ / "data/textures/c.png"));
  // A description that can't be opened ends with the same status, and the message still names the
  // file.
  EXPECT_EQ(run((dir_ / "missing.json").string(), &err), 2);
  EXPECT_NE(err.find("missing.json: cannot be read"), std::string::npos) << err;
}

}  // namespace
}  // namespace bake
