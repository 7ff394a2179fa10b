#pragma once
// Checks and creation of save files, kept apart from the store so that nothing here ever writes
// to a file that exists already. Every function that fails sets *error to a whole sentence.

#include <string>
#include <string_view>

#include "engine/store/store.h"

namespace eng::savefile {

// Stored in the header's application id so a save is told apart from other SQLite files.
constexpr unsigned kApplicationId = 0x4B565331;  // "KVS1"
// Stored in the header's user version; a file from a later format is refused, not guessed at.
constexpr unsigned kFormatVersion = 1;

// A SQLite URI for the path: every byte that could mean something in a URI is percent-encoded,
// so a path never adds options of its own.
std::string fileUri(const std::string& path, std::string_view options);

enum class Presence { Missing, Present, Failed };
// Whether a regular file is at the path (following symbolic links).
Presence findSave(const std::string& path, std::string* error);

enum class Created { Done, AlreadyThere, Failed };
// Builds a complete empty save in a temporary file next to the path and moves it into place only
// when nothing is there, so a crash never leaves a half-made save and no file is replaced.
Created createSave(const std::string& path, std::string* error);

// Whether the path holds a file of no bytes and no journal beside it: a save made and never
// written (a crash while it was made, a file touched by hand). It holds no progress.
bool isBlank(const std::string& path);
// Writes a new save's tables into such a file, in place and in one transaction, so that it opens
// as a new save.
bool fillBlank(const std::string& path, std::string* error);

// Reads the save without changing it or adding files next to it (unless a journal file from an
// earlier run is there already): header, integrity, table shape and every row.
bool loadSave(const std::string& path, IntMap* values, std::string* error);

// A temporary file beside `path` ("<path>.new-XXXXXX") that a new file is built in. It is locked
// for as long as it is open, so that removeLeftovers can tell one still being built from one left
// by a run that was killed.
struct Temporary {
  std::string path;
  int fd = -1;
  ~Temporary();
};
// False (errno set) when none can be made.
bool makeTemporary(const std::string& path, Temporary* out);
// Removes what makeTemporary left beside `path` in runs that died before they finished: temporary
// files no process holds any more, with their journals. Nothing else is touched.
void removeLeftovers(const std::string& path);

// Whether new files can be made beside the path (the WAL journal needs that).
bool folderWritable(const std::string& path);

// "The save file "<path>" <problem>; it was left unchanged."
std::string refusal(const std::string& path, const std::string& problem);

}  // namespace eng::savefile
