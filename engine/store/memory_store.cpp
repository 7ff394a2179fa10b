/*
 * Keeps integers by string key in the values_ map; a missing key reads as 0, so hasKey is what
 * tells it from a stored 0.
 */
#include "engine/store/store.h"

namespace eng {

int MemoryStore::getInt(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void MemoryStore::setInt(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
}

bool MemoryStore::hasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

std::vector<std::pair<std::string, int>> MemoryStore::entries() const {
  return {values_.begin(), values_.end()};
}

}  // namespace eng
