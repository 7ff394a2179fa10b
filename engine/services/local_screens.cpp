// The local backend's two screens. They cover the game and take every click until closed, the
// way a platform's own screens sit over an app.

#include <algorithm>
#include <cctype>

#include "engine/gui/gui.h"
#include "engine/services/local_services.h"

namespace eng {

namespace {

constexpr int kRows = 7;
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.65f};
constexpr Color kMine{1.0f, 0.85f, 0.3f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kPanel{0.09f, 0.10f, 0.13f, 0.97f};

// Numbers inside names compare by value, so "level_9" comes before "level_10".
bool naturalLess(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  while (i < a.size() && j < b.size()) {
    if (digit(a[i]) && digit(b[j])) {
      size_t i2 = i, j2 = j;
      while (i2 < a.size() && digit(a[i2]))
        ++i2;
      while (j2 < b.size() && digit(b[j2]))
        ++j2;
      const std::string x = a.substr(i, i2 - i), y = b.substr(j, j2 - j);
      if (x.size() != y.size()) return x.size() < y.size();
      if (x != y) return x < y;
      i = i2;
      j = j2;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i;
      ++j;
    }
  }
  return a.size() - i < b.size() - j;
}

std::string percentText(double percent) {
  if (percent >= 100.0) return "Unlocked";
  if (percent <= 0.0) return "Locked";
  return std::to_string(static_cast<int>(percent)) + " %";
}

}  // namespace

struct LocalServices::Layout {
  float W, H;
  GuiRect panel;
  float rowTop, rowHeight;
  int titleSize, textSize;

  explicit Layout(const Gui& gui)
      : W(static_cast<float>(gui.screenWidth())), H(static_cast<float>(gui.screenHeight())) {
    panel = {W * 0.15f, H * 0.06f, W * 0.7f, H * 0.88f};
    rowHeight = H * 0.065f;
    // Under the pager, with a line between for the player's own place on a leaderboard.
    rowTop = panel.y + H * 0.28f;
    titleSize = std::max(12, static_cast<int>(H / 14));
    textSize = std::max(10, static_cast<int>(H / 30));
  }
  GuiRect inset(float y, float h) const { return {panel.x + W * 0.03f, y, panel.w - W * 0.06f, h}; }
};

GuiStyle& LocalServices::textStyle(Alignment a, int size) {
  text_ = skin_->label;
  text_.alignment = a;
  text_.fontSize = size;
  return text_;
}

void LocalServices::drawScreen(Gui& gui) {
  opened();
  if (!skin_) {
    skin_ = makeDefaultSkin();
    white_ = makeSolidTexture(1, 1, 0xFFFFFFFF, "services-white");
  }
  gui.setSkin(skin_);
  gui.setDepth(-2000);  // over every screen of the game, the full-screen fade included
  const Layout l(gui);
  if (screen_ == Screen::Leaderboards) drawLeaderboards(gui, l);
  if (screen_ == Screen::Achievements) drawAchievements(gui, l);
  // Issued last, so it only gets the clicks that the screen's own buttons did not take.
  gui.button({0, 0, l.W, l.H}, "", GuiStyle::none());
}

void LocalServices::drawFrame(Gui& gui, const Layout& l, const std::string& title) {
  gui.setColor(kDim);
  gui.drawTexture({0, 0, l.W, l.H}, white_);
  // Nearly opaque, so the game's own screen behind does not show through the lists.
  gui.setColor(kPanel);
  gui.drawTexture(l.panel, white_);
  gui.setColor(kWhite);
  gui.label(l.inset(l.panel.y + l.H * 0.02f, l.H * 0.1f), title,
            textStyle(Alignment::MiddleCenter, l.titleSize));
  const float footY = l.panel.bottom() - l.H * 0.1f;
  const std::string who = signedIn_ ? "Signed in as " + settings_.player : "Not signed in";
  gui.label(l.inset(footY, l.H * 0.08f), who, textStyle(Alignment::MiddleLeft, l.textSize));
  skin_->button.fontSize = l.textSize;
  const GuiRect close{l.panel.right() - l.W * 0.03f - l.W * 0.14f, footY, l.W * 0.14f, l.H * 0.08f};
  if (gui.button(close, "Close")) closeScreen();
}

// Previous and next buttons around a caption; true when the index changed.
bool LocalServices::pager(Gui& gui, const Layout& l, const std::string& caption, int* index,
                          int count) {
  const float y = l.panel.y + l.H * 0.12f, h = l.H * 0.08f, side = l.W * 0.06f;
  const GuiRect line = l.inset(y, h);
  gui.label(line, caption, textStyle(Alignment::MiddleCenter, l.textSize));
  if (count <= 1) return false;
  skin_->button.fontSize = l.textSize;
  const int before = *index;
  if (gui.button({line.x, y, side, h}, "<")) *index = (*index + count - 1) % count;
  if (gui.button({line.right() - side, y, side, h}, ">")) *index = (*index + 1) % count;
  return *index != before;
}

void LocalServices::row(Gui& gui, const Layout& l, int line, const std::string& left,
                        const std::string& middle, const std::string& right, bool mine) {
  const GuiRect r = l.inset(l.rowTop + l.rowHeight * static_cast<float>(line), l.rowHeight);
  gui.setColor(mine ? kMine : kWhite);
  gui.label({r.x, r.y, r.w * 0.12f, r.h}, left, textStyle(Alignment::MiddleLeft, l.textSize));
  gui.label({r.x + r.w * 0.12f, r.y, r.w * 0.58f, r.h}, middle,
            textStyle(Alignment::MiddleLeft, l.textSize));
  gui.label({r.x + r.w * 0.7f, r.y, r.w * 0.3f, r.h}, right,
            textStyle(Alignment::MiddleRight, l.textSize));
  gui.setColor(kWhite);
}

// The boards with scores, in the catalogue's order; boards it does not know follow by name.
std::vector<std::string> LocalServices::boardsInOrder() const {
  std::vector<std::string> held = db_ ? db_->boards() : std::vector<std::string>{};
  std::sort(held.begin(), held.end(), naturalLess);
  std::vector<std::string> boards;
  for (const ServicesCatalog::Entry& e : catalog_.leaderboards) {
    if (std::find(held.begin(), held.end(), e.id) != held.end()) boards.push_back(e.id);
  }
  for (const std::string& id : held) {
    if (std::find(boards.begin(), boards.end(), id) == boards.end()) boards.push_back(id);
  }
  return boards;
}

std::string LocalServices::boardName(const std::string& id) const {
  for (const ServicesCatalog::Entry& e : catalog_.leaderboards) {
    if (e.id == id) return e.name;
  }
  return titleOf(id);
}

bool LocalServices::noList(Gui& gui, const Layout& l, bool empty, const char* signedOut,
                           const char* none) {
  // A file that could not be used is said in one line; the game plays on without services.
  const std::string caption = !db_ ? problem_ : !signedIn_ ? signedOut : none;
  if (db_ && signedIn_ && !empty) return false;
  pager(gui, l, caption, &page_, 0);
  return true;
}

// The player's own time and place on the board, above its rows.
void LocalServices::playerLine(Gui& gui, const Layout& l, const std::string& board) {
  const std::vector<ScoreRow> scores = db_->scores(board);
  std::string text = "You have no time here yet";
  for (size_t i = 0; i < scores.size(); ++i) {
    if (scores[i].player != settings_.player) continue;
    text = "Your time " + settings_.formatScore(scores[i].score) + ", place " +
           std::to_string(i + 1) + " of " + std::to_string(scores.size());
  }
  gui.setColor(kMine);
  gui.label(l.inset(l.rowTop - l.rowHeight * 1.1f, l.rowHeight), text,
            textStyle(Alignment::MiddleCenter, l.textSize));
  gui.setColor(kWhite);
}

void LocalServices::drawLeaderboards(Gui& gui, const Layout& l) {
  drawFrame(gui, l, "Leaderboards");
  const std::vector<std::string> boards = boardsInOrder();
  if (noList(gui, l, boards.empty(), "Sign in to see the leaderboards", "No scores yet")) return;
  board_ = std::clamp(board_, 0, static_cast<int>(boards.size()) - 1);
  pager(gui, l, boardName(boards[board_]), &board_, static_cast<int>(boards.size()));
  playerLine(gui, l, boards[board_]);
  const std::vector<ScoreRow> scores = db_->scores(boards[board_]);
  auto mine = std::find_if(scores.begin(), scores.end(),
                           [&](const ScoreRow& s) { return s.player == settings_.player; });
  const int own = static_cast<int>(mine - scores.begin());
  const int shown = std::min(kRows, static_cast<int>(scores.size()));
  for (int i = 0; i < shown; ++i) {
    // The player's own place stays in view even below the top rows.
    const int at = (i == kRows - 1 && own >= kRows && mine != scores.end()) ? own : i;
    row(gui, l, i, std::to_string(at + 1), scores[at].player,
        settings_.formatScore(scores[at].score), at == own);
  }
}

// Every achievement of the game, earned or not yet: the earned ones first, each group in the
// catalogue's order, with any the file holds that the catalogue does not know after it.
void LocalServices::drawAchievements(Gui& gui, const Layout& l) {
  drawFrame(gui, l, "Achievements");
  const std::vector<ProgressRow> held =
      db_ && signedIn_ ? db_->progress(settings_.player) : std::vector<ProgressRow>{};
  std::vector<std::pair<std::string, double>> rows;
  for (const ServicesCatalog::Entry& e : catalog_.achievements) {
    auto it = std::find_if(held.begin(), held.end(),
                           [&](const ProgressRow& r) { return r.achievement == e.id; });
    rows.emplace_back(e.name, it == held.end() ? 0.0 : it->percent);
  }
  for (const ProgressRow& r : held) {
    const bool known =
        std::any_of(catalog_.achievements.begin(), catalog_.achievements.end(),
                    [&](const ServicesCatalog::Entry& e) { return e.id == r.achievement; });
    if (!known) rows.emplace_back(titleOf(r.achievement), r.percent);
  }
  if (noList(gui, l, rows.empty(), "Sign in to see your achievements", "No achievements yet"))
    return;
  // What the player has earned comes first.
  std::stable_partition(rows.begin(), rows.end(), [](const auto& r) { return r.second >= 100.0; });
  const int unlocked = static_cast<int>(
      std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r.second >= 100.0; }));
  const int pages = (static_cast<int>(rows.size()) + kRows - 1) / kRows;
  page_ = std::clamp(page_, 0, pages - 1);
  pager(gui, l, std::to_string(unlocked) + " of " + std::to_string(rows.size()) + " unlocked",
        &page_, pages);
  for (int i = 0; i < kRows; ++i) {
    const size_t at = static_cast<size_t>(page_ * kRows + i);
    if (at >= rows.size()) break;
    const bool earned = rows[at].second >= 100.0;
    row(gui, l, i, "", rows[at].first, percentText(rows[at].second), earned);
  }
}

}  // namespace eng
