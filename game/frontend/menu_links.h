#pragma once
// The web pages the main menu opens: the two community pages behind the community icon and the
// game's store page behind the rate prompt. They are build settings; the defaults lead nowhere
// harmful.

#include <string>

namespace game {

struct MenuLinks {
  std::string community = "https://example.org/quillmere/community";  // the "friends" icon
  std::string news = "https://example.org/quillmere/news";            // the "news" icon
  std::string store = "https://example.org/quillmere/store";          // "Rate It"
};

}  // namespace game
