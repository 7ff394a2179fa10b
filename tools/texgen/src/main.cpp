// texgen OUTDIR: draws every texture of the game into OUTDIR (normally data/textures).
#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>

#include "png.h"
#include "sink.h"

void Sink::save(const std::string& path, const Canvas& c, bool alpha, int step) {
  // Written before it is listed: a failed write throws, and no entry is added for it.
  const long bytes = savePng(c, root_ + "/" + path, alpha, step);
  entries_.push_back({path, c.width(), c.height(), bytes});
}

void Sink::saveText(const std::string& path, const std::string& text) {
  const std::string file = root_ + "/" + path;
  // Opening a stream does not create directories, so the folder has to exist already, for instance
  // because save() put an image there first.
  std::ofstream out(file, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + file);
  // Text has no pixel size, so the table shows it as 0 x 0.
  entries_.push_back({path, 0, 0, static_cast<long>(text.size())});
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: texgen OUTDIR\n");
    return 2;
  }
  // The first exception ends the run with status 1 and without the table; files written before it
  // stay on disk. A wrong argument count returns 2 instead.
  try {
    Sink out(argv[1]);
    drawLevelUi(out);
    drawMenuUi(out);
    drawBalls(out);
    drawWorld(out);
    drawEffects(out);
    long total = 0;
    for (const Sink::Entry& e : out.entries()) {
      std::printf("%-40s %5d x %-5d %8ld\n", e.path.c_str(), e.width, e.height, e.bytes);
      total += e.bytes;
    }
    std::printf("%zu files, %ld bytes\n", out.entries().size(), total);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "texgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
