/*
 * Turns language files into lists of keys and texts and back, and keeps one pack as the current
 * one for the whole process. A load runs from packFilePath through readPack, which finds and reads
 * the file, to readPackText, which parses it; LoadToPack ties these together and LoadLanguageFile
 * makes the result current, so that GetText can answer from it. The directory is shared state too:
 * a directory line in a loaded file replaces LanguagePackDirectory and so decides where the next
 * load or save goes.
 */
#include "game/frontend/localisation.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/core/engine.h"

namespace game {

namespace {

// Indexed by the enum's value, so the order must follow Language; the names also end up in the
// file paths.
constexpr std::array<const char*, kLanguageCount> kLanguageNames = {
    "Chinese", "English", "French", "Italian", "Russian", "Spanish"};

// The spaces count: "a=b" has no separator and is taken for a directory line.
const std::string kSeparator = " = ";
// The platform's line terminator, which "#n" stands for and which ends every written line.
const std::string kLineEnd = "\n";
const std::string kResourcePrefix = "/Resources";
// The length of "/Resources/": what comes after it is a resource name.
constexpr size_t kResourcePrefixLength = 11;
const std::string kUtf8Bom = "\xEF\xBB\xBF";

void write(const DevLog& log, const std::string& line) {
  if (log) {
    log(line);
  } else {
    std::cerr << line << "\n";
  }
}

DevLog engineLog(eng::Engine& engine) {
  return [&engine](const std::string& line) { engine.warn(line); };
}

// Splits on "\n", "\r" and "\r\n"; the terminators are dropped.
std::vector<std::string> splitLines(const std::string& text) {
  // Starts with one line, so an empty text gives one empty line and "a\n" gives "a" and "".
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement is not scanned again. An empty
  // `from` would match without end, so callers must pass some text.
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

bool startsWith(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

const char* languageName(Language language) {
  const int i = static_cast<int>(language);
  return i >= 0 && i < kLanguageCount ? kLanguageNames[i] : "";
}

bool parseLanguage(const std::string& name, Language* out) {
  for (int i = 0; i < kLanguageCount; ++i) {
    if (name == kLanguageNames[i]) {
      *out = static_cast<Language>(i);
      return true;
    }
  }
  return false;
}

// ---- LanguagePack ----

int LanguagePack::indexOf(const std::string& key) const {
  auto it = std::find(stringKeys.begin(), stringKeys.end(), key);
  return it == stringKeys.end() ? -1 : static_cast<int>(it - stringKeys.begin());
}

bool LanguagePack::HasKey(const std::string& key) const {
  return indexOf(key) >= 0;
}

bool LanguagePack::AddNewString(const std::string& key, const std::string& text,
                                const DevLog& log) {
  if (indexOf(key) >= 0) {
    write(log, kDuplicateKeyWarning);
    return false;
  }
  stringKeys.push_back(key);
  strings.push_back(text);
  return true;
}

void LanguagePack::RemoveString(const std::string& key) {
  const int i = indexOf(key);
  if (i < 0) return;
  strings.erase(strings.begin() + i);
  stringKeys.erase(stringKeys.begin() + i);
}

std::string LanguagePack::GetString(const std::string& key) const {
  const int i = indexOf(key);
  return i < 0 ? "BAD KEY" : strings[i];
}

// ---- the file format ----

bool readPackText(const std::string& text, LanguagePack& pack, std::string* directory,
                  const DevLog& log, std::string* why) {
  // A byte-order mark would otherwise become part of the first key.
  const std::string body = startsWith(text, kUtf8Bom) ? text.substr(kUtf8Bom.size()) : text;
  // Parsing fills copies, and the caller's values change only after the last line has passed; that
  // is how a refusal leaves them untouched. Keys already in `pack` win over the file's.
  LanguagePack read = pack;
  std::string folder = *directory;
  int number = 0;
  for (const std::string& line : splitLines(body)) {
    ++number;
    const size_t first = line.find(kSeparator);
    if (first != std::string::npos) {
      const size_t from = first + kSeparator.size();
      const size_t second = line.find(kSeparator, from);
      // A second separator ends the text and the rest is dropped: in "hi = yo = x" first is 2,
      // from is 5 and second is 7, so the length is 2 and the text is "yo".
      const size_t length = second == std::string::npos ? std::string::npos : second - from;
      read.AddNewString(line.substr(0, first), line.substr(from, length), log);
    } else if (line.size() > kMaxDirectoryLine) {
      if (why)
        *why = "line " + std::to_string(number) + ": " + std::to_string(line.size()) +
               " characters with no \"" + kSeparator + "\", too long for a directory line";
      return false;
    } else if (!line.empty()) {
      folder = line;  // how a saved pack's first line is read back
    }
  }
  pack = std::move(read);
  *directory = folder;
  return true;
}

std::string writePackText(const LanguagePack& pack, const std::string& directory) {
  // Each line is followed by two empty ones; a load skips them.
  const std::string end = kLineEnd + "\n" + kLineEnd;
  std::string out = directory + end;
  for (size_t i = 0; i < pack.stringKeys.size(); ++i)
    out += pack.stringKeys[i] + kSeparator + pack.strings[i] + end;
  return out;
}

std::string packFilePath(const std::string& directory, Language language) {
  const std::string path = directory + languageName(language);
  std::string name;
  if (startsWith(directory, kResourcePrefix)) {
    // "/Resources/Languages/" with French makes "/Resources/Languages/French"; cutting 11
    // characters leaves "Languages/French", and the extension follows.
    name = path.size() > kResourcePrefixLength ? path.substr(kResourcePrefixLength) : "";
  } else {
    // The data folder + the path: one leading slash joins them, anything else is refused later.
    name = startsWith(path, "/") ? path.substr(1) : path;
  }
  return name + ".txt";
}

// ---- LanguageManager ----

std::string LanguageManager::GetText(const std::string& key) {
  // A pack read by LoadToPack alone sets PackLoaded without becoming current.
  if (!PackLoaded || !loadedLanguagePack) return "INIT FAIL";
  // "#n" is replaced in this copy, so the pack keeps its stored form and a later save writes "#n"
  // back.
  buffer = loadedLanguagePack->GetString(key);
  replaceAll(buffer, "#n", kLineEnd);
  return buffer;
}

bool LanguageManager::AddText(eng::Engine& engine, const std::string& key,
                              const std::string& text) {
  if (!loadedLanguagePack) return false;
  return loadedLanguagePack->AddNewString(key, text, engineLog(engine));
}

void LanguageManager::DeleteText(const std::string& key) {
  if (loadedLanguagePack) loadedLanguagePack->RemoveString(key);
}

bool LanguageManager::SaveLanguageFile(eng::Engine& engine, Language language) {
  const std::string rel = packFilePath(LanguagePackDirectory, language);
  std::string error;
  const std::string full = engine.assets().resolve(rel, &error);
  std::ofstream out;
  if (!full.empty()) out.open(full, std::ios::binary | std::ios::trunc);
  if (!out.is_open()) {
    engine.warn("language pack '" + rel +
                "' can't be written: " + (error.empty() ? "cannot open the file" : error));
    return false;
  }
  // Made only once the file is open, so a failed open leaves no pack current where none was.
  if (!loadedLanguagePack) loadedLanguagePack = std::make_shared<LanguagePack>();
  out << writePackText(*loadedLanguagePack, LanguagePackDirectory);
  out.close();
  // Buffered data may reach the file only on close, so write errors can show up as late as this.
  if (!out) {
    engine.warn("language pack '" + rel + "' was not written completely");
    return false;
  }
  PackLoaded = true;
  return true;
}

void LanguageManager::LoadLanguageFile(eng::Engine& engine, Language language) {
  // The previous pack is dropped even when the load fails; null then becomes current and GetText
  // answers "INIT FAIL".
  loadedLanguagePack = LoadToPack(engine, language);
}

void LanguageManager::CreateTemplateFile(eng::Engine& engine, Language language) {
  LoadLanguageFile(engine, language);
}

bool LanguageManager::readPack(eng::Engine& engine, Language language, std::string* text) {
  const std::string rel = packFilePath(LanguagePackDirectory, language);
  std::string error;
  const std::string full = engine.assets().resolve(rel, &error);
  std::error_code code;
  // `error` doubles as the state of the checks: reading and the zero-byte test run only while it
  // is empty, so neither overwrites an earlier reason. The error_code overload keeps a file system
  // error from throwing.
  if (!full.empty() && !std::filesystem::is_regular_file(full, code)) error = "no such file";
  if (error.empty() && !engine.assets().readText(rel, text, &error)) error = "cannot read it";
  if (error.empty() && text->find('\0') != std::string::npos) error = "it is not a text file";
  if (error.empty()) return true;
  engine.log(kNoPackMessage);
  engine.log("language pack '" + rel + "': " + error);
  return false;
}

LanguagePackPtr LanguageManager::LoadToPack(eng::Engine& engine, Language language) {
  // Set before the read, so a failed load changes the current language too.
  CurrentLanguage = language;
  auto pack = std::make_shared<LanguagePack>();
  std::string text;
  if (!readPack(engine, language, &text)) {
    PackLoaded = false;
    return nullptr;
  }
  std::string why;
  // The shared directory itself is passed in, so a directory line takes effect at once. A refusal
  // leaves it alone, which is why the message below can still name the file that was read.
  if (!readPackText(text, *pack, &LanguagePackDirectory, engineLog(engine), &why)) {
    engine.log("language pack '" + packFilePath(LanguagePackDirectory, language) +
               "' is refused: " + why);
    PackLoaded = false;
    return nullptr;
  }
  PackLoaded = true;
  return pack;
}

void LanguageManager::AddKeysFromMaster(eng::Engine& engine, Language master, Language slave) {
  // The slave comes second so that CurrentLanguage and PackLoaded end up describing it. A
  // directory line in the master's file already applies when the slave's path is built.
  masterPack = LoadToPack(engine, master);
  slavePack = LoadToPack(engine, slave);
  // A pack that can't be read leaves nothing to copy from or into.
  if (masterPack && slavePack) {
    for (size_t i = 0; i < masterPack->stringKeys.size(); ++i) {
      const std::string& key = masterPack->stringKeys[i];
      if (!slavePack->HasKey(key)) slavePack->AddNewString(key, masterPack->strings[i]);
    }
  }
  // A readable slave becomes current even if the master failed; a failed slave leaves null. Copied
  // entries stay in memory until a save.
  loadedLanguagePack = slavePack;
}

void LanguageManager::Reset() {
  PackLoaded = false;
  CurrentLanguage = Language::English;
  loadedLanguagePack.reset();
  LanguagePackDirectory = kInitialDirectory;
  buffer.clear();
  masterPack.reset();
  slavePack.reset();
}

}  // namespace game

namespace eng {

void FieldCodec<game::Language>::read(game::Language& out, const nlohmann::json& v, FieldContext&) {
  if (v.is_number_integer()) {
    const int i = v.get<int>();
    // 2 gives French, while -1 and 6 throw before `out` is written. A number such as 2.0 is not an
    // integer to the JSON library and falls through to the last error.
    if (i < 0 || i >= game::kLanguageCount)
      throw FieldError("no language has the number " + v.dump());
    out = static_cast<game::Language>(i);
    return;
  }
  if (v.is_string() && game::parseLanguage(v.get<std::string>(), &out)) return;
  throw FieldError("expected a language (Chinese, English, French, Italian, Russian, Spanish)");
}

}  // namespace eng
