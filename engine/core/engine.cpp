/*
 * Runs the frame and owns the game objects, the routines and the scene changes. runFrame() calls
 * its six phases in a fixed order: a requested scene load happens in the first, and queued
 * destruction in the last, so an object passed to destroy() stays alive until then. New objects
 * are built completely before awakeCreated() runs their creation callbacks, while start() waits
 * for runPendingStarts(). The frame callbacks of behaviours go through visitBehaviourObjects(),
 * which keeps to creation order and copes with objects that join during the walk.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <iostream>

#include "engine/core/data_error.h"
#include "engine/store/store.h"

namespace eng {

namespace {
Engine* gWaitEngine = nullptr;  // the engine whose routine is being resumed (one thread)
}

// Sets both conditions that resumeRoutines() tests. A wait of 0.5 s made in frame 10 at game time
// 2 s gives wakeTime 2.5 s and wakeFrame 11; a zero or negative wait still lasts until the next
// frame. A promise without an engine uses the one that is resuming now, so one of the two must be
// set.
void scheduleWait(Routine::promise_type& p, double seconds) {
  Engine* e = p.engine ? p.engine : gWaitEngine;
  const Time& t = e->time();
  p.wakeTime = t.gameNs() + Time::fromSeconds(seconds < 0 ? 0 : seconds);
  p.wakeFrame = t.frameCount() + 1;
}

// Members are initialised in the order of their declaration: settings_ has to come before assets_,
// which reads its dataDir, and assets_ before loader_. The parameter `settings` is moved from, so
// later members must read settings_.
Engine::Engine(Registry& registry, EngineSettings settings)
    : registry_(registry),
      settings_(std::move(settings)),
      assets_(settings_.dataDir),
      loader_(registry_, assets_),
      ownStore_(std::make_unique<MemoryStore>()) {}

Engine::~Engine() {
  // Routines go before the objects that their suspended frames may refer to. Objects then go
  // through destroyNow(), so active behaviours still get onDisable() and the systems
  // componentRemoved().
  for (auto& r : routines_) {
    if (r.handle) r.handle.destroy();
  }
  routines_.clear();
  for (auto& o : objects_) {
    if (o->alive()) destroyNow(o.get());
  }
  objects_.clear();
}

KeyValueStore& Engine::store() {
  return store_ ? *store_ : *ownStore_;
}

void Engine::log(LogLevel level, const std::string& line) {
  if (level != LogLevel::Developer || verboseLog_) std::cerr << line << "\n";
  // Some behaviours log every frame; keep the newest lines only, trimming in batches.
  if (logLines_.size() >= 2 * kLogLinesKept) {
    // Leaves kLogLinesKept - 1 lines, and the push below makes it kLogLinesKept. The next trim is
    // thus kLogLinesKept lines away, which spreads the cost of moving the remaining lines to the
    // front.
    logLines_.erase(logLines_.begin(), logLines_.end() - (kLogLinesKept - 1));
  }
  logLines_.push_back(line);
}

std::string Engine::openLink(const std::string& url) {
  openedLinks_.push_back(url);
  return linkOpener_ ? linkOpener_(url) : "";
}

// ---------------------------------------------------------------- objects

GameObject* Engine::createObjectUnder(const std::string& name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(this, name));
  GameObject* go = objects_.back().get();
  go->sceneSerial_ = sceneSerial_;
  // Order numbers only grow. behaviourObjects_ is sorted by them, and a walk uses them to tell
  // objects made during it from older ones.
  go->order_ = nextObjectOrder_++;
  if (parent) go->transform().setParent(parent, false);
  return go;
}

GameObject* Engine::find(std::string_view name) const {
  for (auto& o : objects_) {
    // Inactive objects are passed over. Of several matches the first in the list wins.
    if (o->alive() && o->name() == name && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
  for (auto& o : objects_) {
    if (o->alive() && o->tag() == tag && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_) {
    if (o->alive() && o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
  }
  return out;
}

void Engine::componentAttached(Component& c) {
  for (auto& s : systems_)
    s->componentAdded(c);
}

void Engine::activateComponent(Component& c) {
  // live_ makes a second call do nothing. It is set on an inactive object as well, whose awake()
  // is then left to refreshActivity() when the object first becomes active.
  if (c.live_) return;
  c.live_ = true;
  GameObject& go = c.gameObject();
  if (c.isBehaviour_ && go.activeInHierarchy()) {
    auto& b = static_cast<Behaviour&>(c);
    b.awoken_ = true;
    b.awake();
  }
  // The state is read afresh after awake(), so a behaviour that disables itself there gets no
  // onEnable().
  if (!c.alive()) return;
  const bool now = c.isActiveAndEnabled();
  if (now) {
    c.lastActive_ = true;
    c.onActiveChanged(true);
  }
}

void Engine::awakeCreated(const std::vector<GameObject*>& created) {
  // Every object exists and every field is set before the first creation callback runs.
  for (GameObject* go : created) {
    if (!go->alive()) continue;
    // Counted before the loop and accessed by index, because a creation callback may add
    // components and make the list reallocate.
    const size_t n = go->components().size();
    for (size_t i = 0; i < n && go->alive(); ++i)
      activateComponent(*go->components()[i]);
  }
}

void Engine::activityChanged(GameObject& root) {
  refreshActivity(root);
}

void Engine::refreshActivity(GameObject& go) {
  const bool active = go.activeInHierarchy();
  // The routines are destroyed, not paused: making the object active again does not bring them
  // back.
  if (!active) stopRoutines(go);
  const size_t n = go.components().size();
  for (size_t i = 0; i < n; ++i) {
    Component& c = *go.components()[i];
    if (!c.live_ || !c.alive()) continue;
    if (c.isBehaviour_ && active) {
      auto& b = static_cast<Behaviour&>(c);
      if (!b.awoken_) {
        b.awoken_ = true;
        b.awake();
      }
    }
    const bool now = c.isActiveAndEnabled();
    if (now != c.lastActive_) {
      c.lastActive_ = now;
      c.onActiveChanged(now);
    }
  }
  // A copy, since callbacks may change the list of children during the loop.
  std::vector<Transform*> kids = go.transform().children();
  for (Transform* k : kids)
    refreshActivity(k->gameObject());
}

GameObject* Engine::spawn(const TemplateRef& templ) {
  if (!templ) return nullptr;
  auto created = loader_.instantiateTemplate(*this, *templ);
  GameObject* root = created.roots.front();
  root->setName(templ->root.name + "(Clone)");
  awakeCreated(created.all);
  return root;
}

GameObject* Engine::spawn(const TemplateRef& templ, const glm::vec3& position,
                          const glm::quat& rotation) {
  if (!templ) return nullptr;
  auto created = loader_.instantiateTemplate(*this, *templ);
  GameObject* root = created.roots.front();
  root->setName(templ->root.name + "(Clone)");
  // Placed before awakeCreated(), so awake() and onEnable() already see the requested position and
  // rotation.
  root->transform().setPosition(position);
  root->transform().setRotation(rotation);
  awakeCreated(created.all);
  return root;
}

void Engine::destroy(GameObject* object) {
  // The flag keeps an object from being queued twice.
  if (!object || !object->alive() || object->destroyRequested_) return;
  object->destroyRequested_ = true;
  destroyQueue_.push_back(object);
}

void Engine::destroy(Component* component) {
  if (!component || !component->alive()) return;
  // A component may be queued twice; flushDestroys() skips the second entry because the first has
  // marked it dead.
  componentDestroyQueue_.push_back(component);
}

void Engine::keepAcrossLoads(GameObject* object) {
  if (!object || !object->alive()) return;
  // performSceneLoad() looks at keep_ on root objects only. Left under a parent that goes, the
  // object would be destroyed along with it.
  object->transform().setParent(nullptr, true);
  object->keep_ = true;
}

void Engine::destroyNow(GameObject* go) {
  if (!go->alive()) return;
  // A copy is needed, because each child detaches itself from this transform at the end of its own
  // destroyNow().
  std::vector<Transform*> kids = go->transform().children();
  for (Transform* k : kids)
    destroyNow(&k->gameObject());
  stopRoutines(*go);
  // The disable callbacks all run before any component here is marked dead, so they can still use
  // their siblings. Children are already gone by then. lastActive_ limits the call to components
  // that were reported active.
  for (auto& c : go->components()) {
    if (c->alive() && c->live_ && c->lastActive_) {
      c->lastActive_ = false;
      c->onActiveChanged(false);
    }
  }
  for (auto& c : go->components()) {
    for (auto& s : systems_)
      s->componentRemoved(*c);
    c->life_.markDead();
  }
  // Takes the object out of its parent's children, so that a parent that lives on keeps no pointer
  // to it once compactObjects() frees it.
  go->transform().setParent(nullptr, false);
  go->life_.markDead();
}

void Engine::compactObjects() {
  // This list must be cleared first: its test reads the objects, which the next line frees.
  std::erase_if(behaviourObjects_, [](const GameObject* o) { return !o->alive(); });
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->alive(); });
}

void Engine::behaviourObjectAdded(GameObject& object) {
  auto byOrder = [](const GameObject* a, const GameObject* b) { return a->order_ < b->order_; };
  const auto at =
      std::upper_bound(behaviourObjects_.begin(), behaviourObjects_.end(), &object, byOrder);
  // Only an insertion before the end shifts entries that a running walk has yet to reach, so only
  // that is counted. With orders 3 and 7 in the list, adding 5 counts and adding 9 does not.
  if (at != behaviourObjects_.end()) ++listChanges_;
  behaviourObjects_.insert(at, &object);
}

// As a walk over all objects in creation order would: objects made during the walk are not
// visited, and an older one that gains its first behaviour during it is, if it comes later.
template <class Visit>
void Engine::visitBehaviourObjects(const Visit& visit) {
  // An object made during the walk gets this number or a higher one, which ends the loop. Only
  // insertions are tracked, so compactObjects() must not run while a walk is under way.
  const std::uint64_t end = nextObjectOrder_;
  const std::vector<GameObject*>& list = behaviourObjects_;
  unsigned changes = listChanges_;
  size_t i = 0;
  while (i < list.size() && list[i]->order_ < end) {
    GameObject* go = list[i];
    visit(*go);
    if (changes == listChanges_) {
      ++i;
      continue;
    }
    // Put in before the end: carry on after the object just visited.
    changes = listChanges_;
    // Example: the list holds 2, 5, 8 and 5 was just visited. If 3 joins, 5 moves to index 2 and
    // the walk goes on at 3, with 8; if 6 joins, it goes on at index 2, with 6.
    const std::uint64_t done = go->order_;
    i = static_cast<size_t>(
        std::upper_bound(list.begin(), list.end(), done,
                         [](std::uint64_t o, const GameObject* g) { return o < g->order_; }) -
        list.begin());
  }
}

void Engine::flushDestroys() {
  // Disable callbacks may queue more destruction, so this repeats until both queues are empty.
  while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
    auto comps = std::move(componentDestroyQueue_);
    // A moved-from vector has no specified content; clearing it makes sure that new requests start
    // from an empty queue.
    componentDestroyQueue_.clear();
    for (Component* c : comps) {
      if (!c->alive()) continue;
      if (c->live_ && c->lastActive_) {
        c->lastActive_ = false;
        c->onActiveChanged(false);
      }
      for (auto& s : systems_)
        s->componentRemoved(*c);
      c->life_.markDead();
    }
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (GameObject* g : objs) {
      if (g->alive()) destroyNow(g);
    }
  }
  compactObjects();
}

// ---------------------------------------------------------------- scenes

void Engine::loadScene(int index) {
  // Only noted here: the next beginFrame() does the load, and a later request replaces an earlier
  // one.
  pendingScene_ = index;
}

void Engine::loadSceneNow(int index) {
  performSceneLoad(index, *loader_.loadScene(scenePath(index)));  // throws before anything changes
}

void Engine::loadSceneNow(int index, const SceneData& scene) {
  performSceneLoad(index, scene);
}

std::string Engine::scenePath(int index) const {
  return settings_.scenePath ? settings_.scenePath(index)
                             : "scenes/" + std::to_string(index) + ".json";
}

void Engine::performSceneLoad(int index, const SceneData& scene) {
  // The old scene goes, except objects kept across loads (and what hangs under them).
  for (auto& o : objects_) {
    if (!o->alive()) continue;
    if (o->transform().parent() == nullptr && !o->keep_) destroyNow(o.get());
  }
  destroyQueue_.clear();
  compactObjects();

  // The serial, index, settings and load time change before objects are made, so creation
  // callbacks already see the values of the new scene.
  ++sceneSerial_;
  sceneIndex_ = index;
  sceneSettings_ = scene.settings;
  time_.levelLoadNs_ = time_.gameNs_;
  auto created = loader_.instantiateScene(*this, scene);
  awakeCreated(created.all);
  for (auto& s : systems_)
    s->sceneLoaded(*this);
  // Scene-loaded notices come after every creation callback and before any start.
  forEachBehaviour([index](Behaviour& b) { b.onSceneLoaded(index); }, true);
}

// ---------------------------------------------------------------- routines

void Engine::startRoutine(Behaviour& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return;
  h.promise().engine = this;
  routines_.push_back(RoutineEntry{Ref<GameObject>(&owner.gameObject()), h});
  // resumeOne() gets a copy, since the first step may start more routines and make routines_
  // reallocate. Entries may also have moved by then, so a finished routine is found again by its
  // handle.
  RoutineEntry entry = routines_.back();
  resumeOne(entry);
  if (!entry.handle) {
    for (auto& r : routines_) {
      if (r.handle == h) r.handle = {};
    }
    std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
  }
}

void Engine::resumeOne(RoutineEntry& e) {
  Routine::Handle h = e.handle;
  // A running routine may start another, which nests calls of this function. The outer state is
  // saved here and put back after the resume.
  Engine* saved = gWaitEngine;
  const Routine::Handle outer = running_;
  const bool outerStopped = runningStopped_;
  gWaitEngine = this;
  running_ = h;
  runningStopped_ = false;
  h.resume();
  const bool stopped = runningStopped_;
  running_ = outer;
  runningStopped_ = outerStopped;
  gWaitEngine = saved;
  // Destroying a coroutine is allowed only while it is suspended, which holds again here. One that
  // was stopped but ran to its end falls through to the branch below.
  if (stopped && !h.done()) {
    h.destroy();
    e.handle = {};
    return;
  }
  if (h.done()) {
    // An exception that ended the routine is logged and goes no further, so the frame carries on.
    if (h.promise().error) {
      try {
        std::rethrow_exception(h.promise().error);
      } catch (const std::exception& ex) {
        log(LogLevel::Error, std::string("a routine failed: ") + ex.what());
      } catch (...) {
        log(LogLevel::Error, "a routine failed");
      }
    }
    h.destroy();
    e.handle = {};
  }
}

void Engine::stopRoutines(const GameObject& owner) {
  for (auto& r : routines_) {
    if (r.handle && r.owner.get() == &owner) {
      if (r.handle == running_) {
        runningStopped_ = true;  // destroyed by resumeOne once it has suspended
      } else {
        r.handle.destroy();
      }
      // Emptied but left in the list, which resumeRoutines() may be walking; an erase_if drops it
      // later.
      r.handle = {};
    }
  }
}

void Engine::resumeRoutines() {
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry e = routines_[i];
    if (!e.handle) continue;
    GameObject* owner = e.owner.get();
    if (!owner || !owner->activeInHierarchy()) {
      e.handle.destroy();
      routines_[i].handle = {};
      continue;
    }
    const auto& p = e.handle.promise();
    // Both must be due. At time scale 0 game time stands still, so a wait with a positive length
    // does not end, while a zero wait still resumes in the next frame.
    if (p.wakeFrame > time_.frameCount() || p.wakeTime > time_.gameNs()) continue;
    resumeOne(e);
    if (!e.handle) {
      // resumeOne destroyed it; the vector may have grown, but index i still names this entry.
      routines_[i].handle = {};
    }
  }
  std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
}

// ---------------------------------------------------------------- behaviours

void Engine::runPendingStarts() {
  // A start() may create behaviours that need their own, and a further pass picks them up. The
  // limit stops endless chains; what is left waits for the next call, which comes in a later phase
  // or frame.
  for (int pass = 0; pass < 8; ++pass) {
    bool any = false;
    visitBehaviourObjects([&any](GameObject& go) {
      if (!go.alive() || !go.activeInHierarchy()) return;
      const size_t m = go.components().size();
      for (size_t k = 0; k < m && go.alive(); ++k) {
        Component& c = *go.components()[k];
        if (!c.isBehaviour_ || !c.live_ || !c.alive()) continue;
        auto& b = static_cast<Behaviour&>(c);
        if (b.awoken_ && !b.started_ && b.enabled()) {
          // Set before the call, so a nested pass cannot run start() a second time.
          b.started_ = true;
          any = true;
          b.start();
        }
      }
    });
    if (!any) break;
  }
}

size_t Engine::routineCount() const {
  size_t n = 0;
  for (auto& r : routines_)
    n += r.handle ? 1 : 0;
  return n;
}

void Engine::forEachBehaviour(const std::function<void(Behaviour&)>& fn, bool includeUnstarted) {
  visitBehaviourObjects([&](GameObject& go) {
    if (go.alive()) forEachBehaviourOn(go, fn, includeUnstarted);
  });
}

void Engine::forEachBehaviourOn(GameObject& go, const std::function<void(Behaviour&)>& fn,
                                bool includeUnstarted) {
  const size_t m = go.components().size();
  for (size_t k = 0; k < m; ++k) {
    Component& c = *go.components()[k];
    if (!c.isBehaviour_ || !c.alive() || !c.enabled()) continue;
    auto& b = static_cast<Behaviour&>(c);
    // A behaviour created or enabled in the middle of a phase is skipped until runPendingStarts()
    // has started it. Scene-loaded notices pass includeUnstarted, which asks for awake() only.
    if (!b.started_ && !(includeUnstarted && b.awoken_)) continue;
    // An earlier callback may have switched the object off or destroyed it.
    if (!go.alive() || !go.activeInHierarchy()) return;
    fn(b);
  }
}

// ---------------------------------------------------------------- the frame

void Engine::beginFrame(std::int64_t deltaNs) {
  if (pendingScene_ >= 0) {
    const int index = pendingScene_;
    // Cleared before the load, so a failed scene is not tried again each frame and a loadScene()
    // call from a creation callback is kept for the next one.
    pendingScene_ = -1;
    try {
      loadSceneNow(index);
      lastLoadError_.clear();
    } catch (const DataError& e) {
      lastLoadError_ = e.what();
      log(LogLevel::Error,
          std::string("cannot load scene ") + std::to_string(index) + ": " + e.what());
    }
  }
  ++time_.frame_;
  time_.unscaledDeltaNs_ = deltaNs;
  time_.unscaledNs_ += deltaNs;
  const float scale = time_.timeScale_;
  // Scales 1 and 0 avoid the trip through double, so unscaled time stays exact to the nanosecond.
  // Otherwise the result is cut to whole nanoseconds: 16,000,000 at 0.5 gives 8,000,000.
  if (scale == 1.0f) {
    time_.deltaNs_ = deltaNs;
  } else if (scale == 0.0f) {
    time_.deltaNs_ = 0;
  } else {
    time_.deltaNs_ = static_cast<std::int64_t>(static_cast<double>(deltaNs) * scale);
  }
  time_.gameNs_ += time_.deltaNs_;
}

void Engine::physicsPhase() {
  runPendingStarts();
  const std::int64_t step = time_.fixedStepNs_;
  // Fixed time catches up with game time in whole steps, and the rest carries over. With a 20 ms
  // step and game time 50 ms, starting from 0, it runs at 20 and 40 and leaves 10 ms; a short
  // frame may run none. The step must be above zero or the loop would not end.
  while (time_.fixedNs_ + step <= time_.gameNs_) {
    time_.fixedNs_ += step;
    time_.inFixedStep_ = true;
    forEachBehaviour([](Behaviour& b) { b.fixedUpdate(); });
    for (auto& s : systems_)
      s->physicsStep(*this, Time::toSeconds(step));
    time_.inFixedStep_ = false;
  }
}

void Engine::updatePhase() {
  runPendingStarts();
  forEachBehaviour([](Behaviour& b) { b.update(); });
  // Routines resume between the two callbacks, so lateUpdate() sees what both update() and the
  // routines changed.
  resumeRoutines();
  forEachBehaviour([](Behaviour& b) { b.lateUpdate(); });
  for (auto& s : systems_)
    s->afterUpdate(*this);
}

void Engine::renderPhase() {
  for (auto& s : systems_)
    s->render(*this);
}

void Engine::guiPhase() {
  runPendingStarts();
  for (auto& s : systems_)
    s->gui(*this);
}

void Engine::endFrame() {
  // Comes first, so the systems' endFrame() runs with the destroyed objects already gone.
  flushDestroys();
  for (auto& s : systems_)
    s->endFrame(*this);
  if (store_) store_->endFrame();
}

void Engine::runFrame(std::int64_t deltaNs) {
  beginFrame(deltaNs);
  physicsPhase();
  updatePhase();
  renderPhase();
  guiPhase();
  endFrame();
}

}  // namespace eng
