#include "engine/services/game_services.h"

#include <algorithm>

namespace eng {

void GameServices::later(int frameEnds, std::function<void()> fn) {
  pending_.push_back({frameEnds_ + std::max(frameEnds, 0), std::move(fn)});
}

void GameServices::deliverDue() {
  const long now = frameEnds_++;
  std::vector<Pending> due;
  auto notDue = [now](const Pending& p) { return p.due > now; };
  auto split = std::stable_partition(pending_.begin(), pending_.end(), notDue);
  std::move(split, pending_.end(), std::back_inserter(due));
  pending_.erase(split, pending_.end());
  for (Pending& p : due)
    p.fn();
}

}  // namespace eng
