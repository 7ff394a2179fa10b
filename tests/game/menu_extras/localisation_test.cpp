/*
 * Checks the language packs from the text format up to the scene components that show them. The
 * PackText tests pass strings straight to the reader and writer. The Manager tests put pack files
 * in a data folder and go through LanguageManager, whose current pack, language and directory are
 * static, so one load affects the next. The Screens tests run the game's own packs through
 * LanguageController and TestScript. Throughout, "INIT FAIL" means that no pack is current, and
 * "BAD KEY" that the current pack lacks the key.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene_loader.h"
#include "game/frontend/localisation.h"
#include "game/frontend/localisation_screens.h"
#include "tests/game/menu_extras/menu_extras_world.h"

namespace game::test {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Pairs keys and texts by index, in the pack's own order, so a comparison with Entries checks the
// order as well as the content. It relies on the two lists being parallel.
Entries entriesOf(const LanguagePack& pack) {
  Entries out;
  for (size_t i = 0; i < pack.Keys().size(); ++i)
    out.emplace_back(pack.Keys()[i], pack.Strings()[i]);
  return out;
}

// ---- the pack format ----

TEST(PackText, LinesBecomeEntriesOrTheDirectory) {
  // One input text with all that reading it may change: the entries, the directory and the number
  // of warnings.
  struct Case {
    const char* name;
    std::string text;
    Entries entries;
    std::string directory;  // after reading, from "start"
    int warnings;
  };
  // Only " = " with both spaces separates a key from its text, and just the part up to a second
  // separator is kept. A non-empty line without it replaces the directory, so a mistyped entry is
  // not dropped but moves later loads. Every repeat of a key warns once: three "k" lines keep
  // "first" and give two warnings.
  const Case cases[] = {
      {"plain entry", "HelloWorld = Hello", {{"HelloWorld", "Hello"}}, "start", 0},
      {"second separator cuts the text", "k = one = two = three", {{"k", "one"}}, "start", 0},
      {"ends in the separator", "k = ", {{"k", ""}}, "start", 0},
      {"begins with the separator", " = text", {{"", "text"}}, "start", 0},
      {"nothing is trimmed", "  Key  =  a text ", {{"  Key ", " a text "}}, "start", 0},
      {"keys are case-sensitive", "key = a\nKey = b", {{"key", "a"}, {"Key", "b"}}, "start", 0},
      {"#n stays as written", "two = first#nsecond", {{"two", "first#nsecond"}}, "start", 0},
      {"equals without spaces sets the directory", "title=Hello", {}, "title=Hello", 0},
      {"other lines set the directory, the last wins",
       "/Custom/Packs/\na = 1\n/Other/\n",
       {{"a", "1"}},
       "/Other/",
       0},
      {"duplicate key: the first text stays, one warning",
       "k = first\nk = second\nk = third",
       {{"k", "first"}},
       "start",
       2},
      {"every line ending, empty lines skipped",
       "a = 1\r\nb = 2\rc = 3\n\n\r\n\rd = 4",
       {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}},
       "start",
       0},
      {"byte-order mark dropped", "\xEF\xBB\xBFk = v", {{"k", "v"}}, "start", 0},
      {"empty text", "", {}, "start", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LanguagePack pack;
    std::string directory = "start";
    std::vector<std::string> log;
    readPackText(c.text, pack, &directory, [&](const std::string& l) { log.push_back(l); });
    EXPECT_EQ(entriesOf(pack), c.entries);
    EXPECT_EQ(directory, c.directory);
    // Builds a list of c.warnings copies of the message, so any other logged line fails the case
    // too.
    EXPECT_EQ(log, std::vector<std::string>(c.warnings, kDuplicateKeyWarning));
  }
}

// Entries are written in the order they were added, not sorted, below a first line that holds the
// directory. A text with " = " in it is written as it stands and cut on reading: "x = y" comes
// back as "x".
TEST(PackText, WrittenPackReadsBackExceptTextsHoldingTheSeparator) {
  LanguagePack pack;
  pack.AddNewString("b", "second#nline");
  pack.AddNewString("a", "first");
  pack.AddNewString("eq", "x = y");
  const std::string text = writePackText(pack, "/Resources/Languages/");
  EXPECT_EQ(text,
            "/Resources/Languages/\n\n\nb = second#nline\n\n\na = first\n\n\neq = x = y\n\n\n");

  LanguagePack back;
  // Starts from another value, so the directory checked below must have come from the written
  // text.
  std::string directory = "elsewhere";
  readPackText(text, back, &directory);
  EXPECT_EQ(entriesOf(back), (Entries{{"b", "second#nline"}, {"a", "first"}, {"eq", "x"}}));
  EXPECT_EQ(directory, "/Resources/Languages/");
}

// Removes the middle entry, because that shifts the one after it: if only one of the two lists
// closed up, "c" would no longer find "3".
TEST(PackText, EditingKeepsTheListsInStep) {
  LanguagePack pack;
  EXPECT_TRUE(pack.AddNewString("a", "1"));
  EXPECT_TRUE(pack.AddNewString("b", "2"));
  EXPECT_TRUE(pack.AddNewString("c", "3"));
  pack.RemoveString("b");
  pack.RemoveString("missing");  // changes nothing
  EXPECT_EQ(entriesOf(pack), (Entries{{"a", "1"}, {"c", "3"}}));
  EXPECT_EQ(pack.GetString("c"), "3");
  EXPECT_EQ(pack.GetString("b"), "BAD KEY");
}

TEST(PackText, FilePathFollowsTheDirectory) {
  // The file name is joined to the directory with no slash added. A path that begins with
  // "/Resources" then loses 11 characters, the length of "/Resources/"; others lose just a leading
  // slash. "/Resources" itself has 10, so "/ResourcesFrench.txt" also loses its F and becomes
  // "rench.txt".
  const std::pair<std::string, std::string> cases[] = {
      {"/Resources/Languages/", "Languages/French.txt"},  // a resource: under data/ itself
      {"/Custom/", "Custom/French.txt"},                  // a file under the data folder
      {"title=Hello", "title=HelloFrench.txt"},
      {"/Resources", "rench.txt"},  // the resource name drops 11 characters whatever they are
  };
  for (const auto& [directory, path] : cases)
    EXPECT_EQ(packFilePath(directory, Language::French), path) << directory;
}

// ---- the manager over packs in a data folder ----

class Manager : public testing::Test {
 protected:
  eng::Engine& e() { return world.engine(); }
  // Each test gets a new world and writes the packs it needs. The tests count on starting with no
  // pack loaded and the directory at "/Resources/Languages/".
  MenuExtrasWorld world{false};
};

TEST_F(Manager, NothingLoadedAnswersInitFail) {
  EXPECT_EQ(LanguageManager::GetText("HelloWorld"), "INIT FAIL");
  EXPECT_FALSE(LanguageManager::AddText(e(), "k", "v"));
  LanguageManager::DeleteText("k");  // no pack: nothing to do
  EXPECT_EQ(LanguageManager::CurrentLanguagePack(), nullptr);
}

// "#n" becomes a line break only in the answer of GetText, which buffer holds as well. The pack
// keeps the marker; a real line break in a saved pack would split the entry in two.
TEST_F(Manager, LoadMakesThePackCurrentAndReplacesLineBreaks) {
  world.write("Languages/English.txt", "HelloWorld = Hello#nthere\nplain = text\n");
  LanguageManager::LoadLanguageFile(e(), Language::English);
  EXPECT_TRUE(LanguageManager::PackLoaded);
  EXPECT_EQ(LanguageManager::GetText("HelloWorld"), "Hello\nthere");
  EXPECT_EQ(LanguageManager::buffer, "Hello\nthere");
  EXPECT_EQ(LanguageManager::CurrentLanguagePack()->GetString("HelloWorld"), "Hello#nthere");
  EXPECT_EQ(LanguageManager::GetText("nope"), "BAD KEY");
  EXPECT_TRUE(world.engine().logLines().empty());
}

TEST_F(Manager, PackThatCannotBeReadLeavesNoPackAndSaysSo) {
  world.write("Languages/English.txt", "HelloWorld = Hello\n");
  // The length is given because a string built from the bare literal would stop at the zero byte,
  // leaving "k = v", a valid pack. Five characters of text and three control bytes make 8.
  world.write("Languages/Binary/Italian.txt", std::string("k = v\0\x01\x02", 8));
  world.write("secret.txt", "k = outside\n");
  fs::create_directories(world.dir() / "Languages" / "Russian.txt");  // a folder, not a file
  struct Case {
    const char* name;
    std::string directory;
    Language language;
  };
  // The directories reach outside data/ by both routes: "/Resources/../../" leaves the resource
  // name "../../English.txt", while "//tmp/" loses one slash and leaves the absolute
  // "/tmp/English.txt".
  const Case cases[] = {
      {"no such pack", "/Resources/Languages/", Language::French},
      {"a folder in its place", "/Resources/Languages/", Language::Russian},
      {"not text", "/Resources/Languages/Binary/", Language::Italian},
      {"resource name leaving data/", "/Resources/../../", Language::English},
      {"file path leaving data/", "/../", Language::English},
      {"absolute file path", "//tmp/", Language::English},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case first loads a good pack, so the checks below show that a failed load drops the
    // pack that was current. The directory has to be put back because the case before moved it.
    LanguageManager::LanguagePackDirectory = "/Resources/Languages/";
    LanguageManager::LoadLanguageFile(e(), Language::English);
    ASSERT_EQ(LanguageManager::GetText("HelloWorld"), "Hello");
    // The log grows over all cases, so the message is looked for at the first line this load adds.
    const size_t linesBefore = world.engine().logLines().size();

    LanguageManager::LanguagePackDirectory = c.directory;
    LanguageManager::LoadLanguageFile(e(), c.language);
    EXPECT_FALSE(LanguageManager::PackLoaded);
    EXPECT_EQ(LanguageManager::CurrentLanguagePack(), nullptr);
    // The language changes even though its pack failed to load.
    EXPECT_EQ(LanguageManager::CurrentLanguage, c.language);
    EXPECT_EQ(LanguageManager::GetText("HelloWorld"), "INIT FAIL");
    ASSERT_GT(world.engine().logLines().size(), linesBefore);
    EXPECT_EQ(world.engine().logLines()[linesBefore], kNoPackMessage);
  }
}

TEST_F(Manager, PackLinesSteerLaterLoads) {
  // The English pack moves the directory; French is then read from where it points.
  world.write("Languages/English.txt", "/Custom/\nwhere = resources\n");
  world.write("Custom/French.txt", "where = custom\ntitle=Odd\n");
  // A directory without a closing slash runs into the file name: "title=Odd" and "Spanish.txt"
  // make "title=OddSpanish.txt".
  world.write("title=OddSpanish.txt", "where = odd\n");
  LanguageManager::LoadLanguageFile(e(), Language::English);
  EXPECT_EQ(LanguageManager::LanguagePackDirectory, "/Custom/");
  LanguageManager::LoadLanguageFile(e(), Language::French);
  EXPECT_EQ(LanguageManager::GetText("where"), "custom");
  EXPECT_EQ(LanguageManager::LanguagePackDirectory, "title=Odd");
  LanguageManager::LoadLanguageFile(e(), Language::Spanish);
  EXPECT_EQ(LanguageManager::GetText("where"), "odd");
}

// A long line without the separator would become the directory, and every later load would try a
// file name longer than a file system allows: the pack is refused instead, and nothing moves.
TEST_F(Manager, AOverlongDirectoryLineRefusesThePackByLine) {
  world.write("Languages/English.txt", "HelloWorld = Hello\n");
  // The long line is the third, since the empty one counts. The valid entry before it does not
  // save the pack.
  world.write("Languages/French.txt", "a = b\n\n" + std::string(300, 'x') + "\nc = d\n");
  LanguageManager::LoadLanguageFile(e(), Language::French);
  EXPECT_FALSE(LanguageManager::PackLoaded);
  EXPECT_EQ(LanguageManager::CurrentLanguagePack(), nullptr);
  EXPECT_EQ(LanguageManager::LanguagePackDirectory, "/Resources/Languages/");
  ASSERT_FALSE(world.engine().logLines().empty());
  EXPECT_EQ(world.engine().logLines().back(),
            "language pack 'Languages/French.txt' is refused: line 3: 300 characters with no "
            "\" = \", too long for a directory line");
  LanguageManager::LoadLanguageFile(e(), Language::English);
  EXPECT_EQ(LanguageManager::GetText("HelloWorld"), "Hello");

  const std::string longest(kMaxDirectoryLine, 'y');
  world.write("Languages/Italian.txt", longest + "\n");
  LanguageManager::LoadLanguageFile(e(), Language::Italian);
  EXPECT_EQ(LanguageManager::LanguagePackDirectory, longest) << "the limit itself is a directory";
  LanguageManager::LoadLanguageFile(e(), Language::English);  // a name too long: just not found
  EXPECT_FALSE(LanguageManager::PackLoaded);
}

// The first text wins both in a file and in AddText, and each rejected text logs one warning: one
// from the load, then a second from adding "third". Adding "new" logs none.
TEST_F(Manager, DuplicateKeysWarnOnLoadAndOnAddText) {
  world.write("Languages/English.txt", "k = first\nk = second\n");
  LanguageManager::LoadLanguageFile(e(), Language::English);
  EXPECT_EQ(LanguageManager::GetText("k"), "first");
  EXPECT_EQ(world.loggedCount(kDuplicateKeyWarning), 1);
  EXPECT_FALSE(LanguageManager::AddText(e(), "k", "third"));
  EXPECT_TRUE(LanguageManager::AddText(e(), "new", "one"));
  EXPECT_EQ(world.loggedCount(kDuplicateKeyWarning), 2);
  EXPECT_EQ(LanguageManager::GetText("k"), "first");
  LanguageManager::DeleteText("absent");  // no such key: nothing happens
  LanguageManager::DeleteText("k");
  EXPECT_EQ(LanguageManager::GetText("k"), "BAD KEY");
  EXPECT_EQ(LanguageManager::GetText("new"), "one");
}

TEST_F(Manager, SaveThenLoadGivesThePackBack) {
  // Saving with no pack makes an empty one and leaves it loaded, which is why the AddText calls
  // below have a pack to work on.
  EXPECT_TRUE(LanguageManager::SaveLanguageFile(e(), Language::French));  // no pack: an empty one
  EXPECT_TRUE(LanguageManager::PackLoaded);
  EXPECT_EQ(world.read("Languages/French.txt"), "/Resources/Languages/\n\n\n");
  LanguageManager::AddText(e(), "b", "bee#nline");
  LanguageManager::AddText(e(), "a", "ay");
  LanguageManager::AddText(e(), "eq", "left = right");
  ASSERT_TRUE(LanguageManager::SaveLanguageFile(e(), Language::French));

  LanguageManager::Reset();
  // The load has to look in the folder that was saved to, so the directory is set again after
  // Reset.
  LanguageManager::LanguagePackDirectory = "/Resources/Languages/";
  LanguageManager::LoadLanguageFile(e(), Language::French);
  EXPECT_EQ(entriesOf(*LanguageManager::CurrentLanguagePack()),
            (Entries{{"b", "bee#nline"}, {"a", "ay"}, {"eq", "left"}}));
  EXPECT_EQ(LanguageManager::LanguagePackDirectory, "/Resources/Languages/");
}

TEST_F(Manager, SaveThatCannotWriteChangesNothing) {
  const fs::path outside = world.dir().parent_path() / "French.txt";
  // A file left by an earlier run would fail the check at the end; removing one that isn't there
  // does no harm.
  fs::remove(outside);
  for (const char* directory : {"/NoSuchFolder/", "/../", "/Resources/../../"}) {
    SCOPED_TRACE(directory);
    LanguageManager::LanguagePackDirectory = directory;
    EXPECT_FALSE(LanguageManager::SaveLanguageFile(e(), Language::French));
    EXPECT_FALSE(LanguageManager::PackLoaded);
    EXPECT_EQ(LanguageManager::CurrentLanguagePack(), nullptr);
  }
  EXPECT_FALSE(fs::exists(outside));
  // One line for each of the three refused saves.
  EXPECT_EQ(world.engine().logLines().size(), 3u);
}

TEST_F(Manager, KeysFromMasterFillTheSlave) {
  world.write("Languages/English.txt", "a = A\nb = B\nc = C\n");
  world.write("Languages/French.txt", "b = Bé\n");
  LanguageManager::AddKeysFromMaster(e(), Language::English, Language::French);
  // The slave's own entries come first and keep their texts, then the missing ones follow in the
  // master's order with the master's texts.
  EXPECT_EQ(entriesOf(*LanguageManager::CurrentLanguagePack()),
            (Entries{{"b", "Bé"}, {"a", "A"}, {"c", "C"}}));
  EXPECT_EQ(LanguageManager::CurrentLanguage, Language::French);
  EXPECT_EQ(LanguageManager::masterPack->Keys().size(), 3u);

  // A slave pack that can't be read: nothing to fill, nothing current.
  LanguageManager::AddKeysFromMaster(e(), Language::English, Language::Chinese);
  EXPECT_EQ(LanguageManager::CurrentLanguagePack(), nullptr);
  EXPECT_EQ(LanguageManager::GetText("a"), "INIT FAIL");
  // A master that can't be read leaves the slave as it is, current.
  LanguageManager::AddKeysFromMaster(e(), Language::Chinese, Language::French);
  // Only "b" is back: the keys filled in above were added in memory and never written to
  // French.txt.
  EXPECT_EQ(entriesOf(*LanguageManager::CurrentLanguagePack()), (Entries{{"b", "Bé"}}));
}

// PackLoaded alone does not mean that GetText can answer. LoadToPack sets it but hands the pack to
// the caller, and GetText reads the current pack.
TEST_F(Manager, LoadToPackAloneMakesNothingCurrent) {
  world.write("Languages/English.txt", "a = A\n");
  const LanguagePackPtr pack = LanguageManager::LoadToPack(e(), Language::English);
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->GetString("a"), "A");
  EXPECT_TRUE(LanguageManager::PackLoaded);
  EXPECT_EQ(LanguageManager::GetText("a"), "INIT FAIL");
}

// ---- the behaviours, over the game's own packs ----

class Screens : public testing::Test {
 protected:
  MenuExtrasWorld world;
};

TEST_F(Screens, GamePacksHoldTheDemonstrationKeys) {
  // Chinese is left out because it has no pack, though its name is still a key in the other five.
  for (Language l : {Language::English, Language::French, Language::Spanish, Language::Russian,
                     Language::Italian}) {
    SCOPED_TRACE(languageName(l));
    LanguageManager::LoadLanguageFile(world.engine(), l);
    ASSERT_TRUE(LanguageManager::PackLoaded);
    for (const char* key : {"english", "spanish", "russian", "french", "italian", "chinese",
                            "HelloWorld", "HelloWorld2"}) {
      EXPECT_NE(LanguageManager::GetText(key), "BAD KEY") << key;
    }
    EXPECT_NE(LanguageManager::GetText("HelloWorld2").find('\n'), std::string::npos);
    // A pack that moved the directory would send the next language in this loop to another folder.
    EXPECT_EQ(LanguageManager::LanguagePackDirectory, LanguageManager::kInitialDirectory);
  }
  EXPECT_TRUE(world.engine().logLines().empty());
}

TEST_F(Screens, ControllerLoadsItsLanguageAtStart) {
  world.load(1, R"({"objects": [{"name": "L", "components": [
      {"type": "LanguageController", "currentLanguage": "French"}]}]})");
  world.frame();
  EXPECT_EQ(LanguageManager::CurrentLanguage, Language::French);
  EXPECT_EQ(LanguageManager::GetText("french"), "Français");
}

// An unknown name, a number that stands for no language and a fraction must each stop the load
// with an exception whose text names both the field and the scene file.
TEST_F(Screens, BadLanguageInASceneNamesTheField) {
  for (const char* value : {R"("Klingon")", "9", "1.5"}) {
    world.write("scenes/2.json", std::string(R"({"objects": [{"name": "L", "components": [
        {"type": "LanguageController", "currentLanguage": )") +
                                     value + "}]}]}");
    try {
      world.engine().loadSceneNow(2);
      // Reached only when the load did not throw.
      ADD_FAILURE() << value << " was accepted";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("currentLanguage"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("scenes/2.json"), std::string::npos) << e.what();
    }
  }
}

// The labels are themselves looked up in the current pack, so the cell for English reads "Anglais"
// under French, and a change of language must refresh all six.
TEST_F(Screens, TestScriptRelabelsItsGridInTheChosenLanguage) {
  world.load(1, R"({"objects": [{"name": "Demo", "components": [
      {"type": "TestScript", "defaultLanguage": "French"}]}]})");
  world.frame();
  const auto* script = world.engine().findObjectOfType<TestScript>();
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->selections[0], "Anglais");
  EXPECT_NE(world.drawList().find("Sentence 1: Bonjour tout le monde !"), nullptr);
  EXPECT_EQ(script->selection, 0);  // the first cell, whatever the default language

  // The grid spans the width less 10 pixels each side, in six cells; cell 1 is Spanish.
  const float cell = (world.engine().screenWidth() - 20) / 6.0f;
  // Aims at the middle of cell 1. With a width of 1280 a cell is 1260 / 6 = 210 pixels, so x is 10
  // + 315 = 325.
  world.click({10 + cell * 1.5f, 125});
  world.frame();
  EXPECT_EQ(LanguageManager::CurrentLanguage, Language::Spanish);
  EXPECT_EQ(script->prevSel, 1);
  EXPECT_EQ(script->selections[1], "Español");
  EXPECT_NE(world.drawList().find("Sentence 1: ¡Hola, mundo!"), nullptr);

  // The last cell asks for Chinese, which has no pack here: every label reads INIT FAIL.
  world.click({10 + cell * 5.5f, 125});
  world.frame();
  EXPECT_EQ(LanguageManager::CurrentLanguage, Language::Chinese);
  EXPECT_TRUE(world.logged(kNoPackMessage));
  EXPECT_EQ(script->selections, std::vector<std::string>(6, "INIT FAIL"));
  EXPECT_NE(world.drawList().find("Sentence 2: INIT FAIL"), nullptr);
}

}  // namespace
}  // namespace game::test
