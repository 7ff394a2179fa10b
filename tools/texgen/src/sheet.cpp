// texsheet DATADIR OUTDIR: lays the generated textures out on contact sheets so
// they can be looked at together. Tiling textures are shown 2 x 2 to expose seams.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "png.h"

namespace fs = std::filesystem;

namespace {

// The order in which a directory is walked is unspecified, so the sort is what keeps each image in
// the same cell from run to run. A folder that does not exist gives an empty list, which makeSheet
// answers by writing no sheet.
std::vector<std::string> pngsUnder(const fs::path& dir) {
  std::vector<std::string> files;
  if (!fs::exists(dir)) return files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (e.is_regular_file() && e.path().extension() == ".png") files.push_back(e.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Squares are 16 pixels wide: pixel (20, 5) gives 1 + 0, which is odd, so it gets the darker grey.
void checker(Canvas& c) {
  c.apply(
      [](int x, int y, Rgba) { return ((x / 16 + y / 16) % 2) ? hex(0x6a7080) : hex(0x8a90a0); });
}

// Each image is fitted into a cell; `tile` repeats it 2 x 2 inside the cell.
void makeSheet(const std::vector<std::string>& files, const std::string& out, int cell, int cols,
               bool tile) {
  if (files.empty()) return;
  // Rounds up so a part-filled last row still gets space: 9 files in 8 columns give (9 + 7) / 8 =
  // 2 rows.
  const int rows = (static_cast<int>(files.size()) + cols - 1) / cols;
  Canvas sheet(cols * cell, rows * cell);
  checker(sheet);
  for (size_t i = 0; i < files.size(); ++i) {
    const Canvas img = loadPng(files[i]);
    // Untiled cells of 256 pixels or more get no gap, which is what lets neighbouring sky sides
    // touch on their sheet.
    const float gap = tile ? 8.0f : (cell >= 256 ? 0.0f : 4.0f);
    const float x0 = (i % cols) * cell + gap, y0 = (i / cols) * cell + gap;
    const float box = cell - 2 * gap;
    const int reps = tile ? 2 : 1;
    // Taking the smaller ratio keeps the proportions and fits both directions. A 256 x 256 tile in
    // a 320 cell has a box of 304, so the scale is 304 / 512 and each copy is 152 wide.
    const float scale = std::min(box / (img.width() * reps), box / (img.height() * reps));
    const float w = img.width() * scale, h = img.height() * scale;
    for (int j = 0; j < reps; ++j) {
      for (int k = 0; k < reps; ++k)
        sheet.draw(img, x0 + k * w, y0 + j * h, w, h);
    }
  }
  savePng(sheet, out, false);
  std::printf("%s: %zu images\n", out.c_str(), files.size());
}

}  // namespace

// Native-size row of chosen files, for a close look at a few images.
int row(int argc, char** argv) {
  // All images are loaded before drawing because the sheet's size depends on their summed widths
  // and greatest height.
  std::vector<Canvas> imgs;
  int w = 0, h = 0;
  for (int i = 3; i < argc; ++i) {
    imgs.push_back(loadPng(argv[i]));
    w += imgs.back().width() + 8;
    h = std::max(h, imgs.back().height());
  }
  Canvas sheet(w, h);
  checker(sheet);
  float x = 0;
  for (const Canvas& img : imgs) {
    sheet.draw(img, x, 0, static_cast<float>(img.width()), static_cast<float>(img.height()));
    x += img.width() + 8;
  }
  savePng(sheet, argv[2], false);
  return 0;
}

int main(int argc, char** argv) {
  // Tested before the argument count, since a row call has at least four arguments and would
  // otherwise end in the usage message.
  if (argc >= 4 && std::string(argv[1]) == "--row") return row(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: texsheet DATADIR OUTDIR\n");
    return 2;
  }
  const fs::path data = argv[1];
  const std::string out = argv[2];
  makeSheet(pngsUnder(data / "ui/level"), out + "/sheet_ui_level.png", 200, 8, false);
  std::vector<std::string> menu;
  for (const std::string& f : pngsUnder(data / "ui/menu")) {
    if (f.find("/sky/") == std::string::npos) menu.push_back(f);
  }
  makeSheet(menu, out + "/sheet_ui_menu.png", 200, 8, false);
  std::vector<std::string> maps, icons;
  for (const std::string& f : pngsUnder(data / "balls")) {
    (f.find("/icons/") != std::string::npos ? icons : maps).push_back(f);
  }
  makeSheet(maps, out + "/sheet_balls.png", 300, 5, false);
  makeSheet(icons, out + "/sheet_ball_icons.png", 160, 9, false);
  // Sky sides in the order they are seen turning right, so their shared edges touch.
  std::vector<std::string> sky;
  for (const char* stage : {"winter", "canyon", "forest", "city", "bonus"}) {
    // Four sides match the four columns of the sheet, so each stage fills one row.
    for (const char* side : {"front", "right", "back", "left"}) {
      sky.push_back((data / "ui/menu/sky" / (std::string(stage) + "_" + side + ".png")).string());
    }
  }
  // These names are built rather than found on disk, so makeSheet's check for an empty list cannot
  // skip a run that has no sky.
  if (fs::exists(sky.front())) makeSheet(sky, out + "/sheet_sky.png", 256, 4, false);
  std::vector<std::string> surfaces;
  for (const std::string& f : pngsUnder(data / "world")) {
    if (f.find("/fx/") == std::string::npos) surfaces.push_back(f);
  }
  makeSheet(surfaces, out + "/sheet_world.png", 320, 5, true);
  makeSheet(pngsUnder(data / "world/fx"), out + "/sheet_fx.png", 200, 6, false);
  return 0;
}
