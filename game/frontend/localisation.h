#pragma once
// Key/value texts per language. A language pack is one text file of "key = text" lines ("#n" in a
// text is a line break); the manager keeps the pack of the current language for the whole process
// and answers GetText from it. See docs/localisation.md for the file format and where packs live.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/registry.h"

namespace eng {
class Engine;
}

namespace game {

// The value names are also the file names of the packs.
enum class Language { Chinese = 0, English = 1, French = 2, Italian = 3, Russian = 4, Spanish = 5 };

inline constexpr int kLanguageCount = 6;
const char* languageName(Language language);
// A value name ("French") to its language; false for anything else.
bool parseLanguage(const std::string& name, Language* out);

// Where the component's warnings and information lines go; empty writes them to stderr.
using DevLog = std::function<void(const std::string&)>;

inline constexpr const char* kDuplicateKeyWarning = "Key with this name already exists";
inline constexpr const char* kNoPackMessage =
    "No File Was Found! Make sure the language file you are trying to load exists!";

class LanguagePack {
 public:
  // The two lists themselves: the text at index i belongs to the key at index i.
  std::vector<std::string>& Keys() { return stringKeys; }
  std::vector<std::string>& Strings() { return strings; }
  const std::vector<std::string>& Keys() const { return stringKeys; }
  const std::vector<std::string>& Strings() const { return strings; }

  // False (and a warning) when the key is already there; the first text stays.
  bool AddNewString(const std::string& key, const std::string& text, const DevLog& log = {});
  // A key the pack doesn't hold changes nothing.
  void RemoveString(const std::string& key);
  bool HasKey(const std::string& key) const;
  // The text as stored ("#n" not replaced), or "BAD KEY".
  std::string GetString(const std::string& key) const;

  std::vector<std::string> stringKeys;
  std::vector<std::string> strings;

 private:
  int indexOf(const std::string& key) const;
};

using LanguagePackPtr = std::shared_ptr<LanguagePack>;

// A directory line longer than this is refused: no folder of packs has so long a path, and the
// file names made from it could not be opened.
inline constexpr size_t kMaxDirectoryLine = 255;

// Reads a pack's text into `pack`: entry lines add their key and text, any other non-empty line
// replaces *directory. Lines end at "\n", "\r" or "\r\n". A text with a directory line that can't
// be one is refused whole: false, with *why naming the line, and neither `pack` nor *directory
// changed.
bool readPackText(const std::string& text, LanguagePack& pack, std::string* directory,
                  const DevLog& log = {}, std::string* why = nullptr);
// A pack as a file writes it: the directory line, then one "key = text" line per entry.
std::string writePackText(const LanguagePack& pack, const std::string& directory);

// The file under the data folder that holds (or would hold) a language's pack for a directory.
// Packs in the resource folder ("/Resources/...") are plain files under data/ on this platform, so
// a saved pack is the one the next load reads.
std::string packFilePath(const std::string& directory, Language language);

// The current language pack. Its state lives for the whole process and survives scene loads;
// operations that read or write packs take the engine for its data folder and developer log.
class LanguageManager {
 public:
  static inline const std::string kInitialDirectory = "/Resources/Languages/";

  // Class-wide (LanguageManager::Reset, called by resetSharedState): read and written through
  // this class's functions only, by the language screens and the texts that ask it.
  static inline bool PackLoaded = false;
  static inline Language CurrentLanguage = Language::English;
  static inline LanguagePackPtr loadedLanguagePack;
  static inline std::string LanguagePackDirectory = kInitialDirectory;
  static inline std::string buffer;
  static inline LanguagePackPtr masterPack, slavePack;

  static const LanguagePackPtr& CurrentLanguagePack() { return loadedLanguagePack; }
  // "#n" comes back as a line break; "INIT FAIL" while no pack is current, "BAD KEY" for a key the
  // pack lacks.
  static std::string GetText(const std::string& key);
  // False with no current pack, or when the key is already there.
  static bool AddText(eng::Engine& engine, const std::string& key, const std::string& text);
  static void DeleteText(const std::string& key);
  // Writes the current pack (an empty one when none is current) as the language's file. False, with
  // a developer line and nothing changed, when the file can't be written.
  static bool SaveLanguageFile(eng::Engine& engine, Language language);
  static void LoadLanguageFile(eng::Engine& engine, Language language);
  static void CreateTemplateFile(eng::Engine& engine, Language language);
  // Reads a language's pack without making it current; null (and the developer line) when it can't
  // be read.
  static LanguagePackPtr LoadToPack(eng::Engine& engine, Language language);
  // Copies the entries the slave pack lacks from the master pack and makes the slave pack current.
  static void AddKeysFromMaster(eng::Engine& engine, Language master, Language slave);

  // Back to the state at process start.
  static void Reset();

 private:
  static bool readPack(eng::Engine& engine, Language language, std::string* text);
};

}  // namespace game

namespace eng {

// Languages in scene files: the value name ("French") or its number (2).
template <>
struct FieldCodec<game::Language> {
  static const char* kind() { return "language"; }
  static void read(game::Language& out, const nlohmann::json& v, FieldContext&);
};

}  // namespace eng
