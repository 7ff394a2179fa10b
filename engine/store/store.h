#pragma once
// Persistent integer key-value store: signed 32-bit values under case-sensitive string keys.
// Reads come from memory and never touch the disk; a write is seen by every later read at once.
// The file store (sqlite_store.h) makes the writes of a frame durable at the frame's end, in one
// transaction, so callers never flush. File format, durability rule and error cases: docs/store.md.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  // A key that was never written reads 0.
  virtual int getInt(std::string_view key) const = 0;
  virtual void setInt(std::string_view key, int value) = 0;
  virtual bool hasKey(std::string_view key) const = 0;
  // Every key and value, sorted by key byte by byte (upper case before lower case).
  virtual std::vector<std::pair<std::string, int>> entries() const = 0;
  // Called by the engine once at the end of every frame: makes the frame's writes durable.
  virtual void endFrame() = 0;
};

using IntMap = std::map<std::string, int, std::less<>>;

// Values that live as long as the object; for tests and headless runs that keep nothing.
class MemoryStore : public KeyValueStore {
 public:
  int getInt(std::string_view key) const override;
  void setInt(std::string_view key, int value) override;
  bool hasKey(std::string_view key) const override;
  std::vector<std::pair<std::string, int>> entries() const override;
  void endFrame() override {}

 private:
  IntMap values_;
};

// Where an application keeps its save, for appName "app": $APP_SAVE when set and non-empty,
// else $XDG_DATA_HOME/app/save.db (when absolute), else $HOME/.local/share/app/save.db (HOME
// from the password database when unset). Empty when no home folder can be found.
std::string defaultSavePath(std::string_view appName);

}  // namespace eng
