// Where generated textures (and the few files made with them) go: one call per file, paths relative
// to the output folder.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

class Sink {
 public:
  explicit Sink(std::string root) : root_(std::move(root)) {}

  void save(const std::string& path, const Canvas& c, bool alpha = true, int step = 1);
  // A file made with the textures (a mesh that belongs to one of them).
  void saveText(const std::string& path, const std::string& text);

  struct Entry {
    std::string path;
    int width, height;
    long bytes;
  };
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::string root_;
  std::vector<Entry> entries_;
};

void drawLevelUi(Sink& out);
void drawMenuUi(Sink& out);
void drawBalls(Sink& out);
void drawWorld(Sink& out);
void drawEffects(Sink& out);
