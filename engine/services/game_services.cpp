#include "engine/services/game_services.h"

#include <algorithm>

namespace eng {

void GameServices::later(int frameEnds, std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  pending_.push_back({frameEnds_ + std::max(frameEnds, 0), std::move(fn)});
}

size_t GameServices::pendingCount() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

void GameServices::deliverDue() {
  std::vector<Pending> due;
  {
    std::lock_guard lock(mutex_);
    const long now = frameEnds_++;
    auto notDue = [now](const Pending& p) { return p.due > now; };
    auto split = std::stable_partition(pending_.begin(), pending_.end(), notDue);
    std::move(split, pending_.end(), std::back_inserter(due));
    pending_.erase(split, pending_.end());
  }
  // Outside the lock: a completion may report again, and a client thread may post meanwhile.
  for (Pending& p : due)
    p.fn();
}

}  // namespace eng
