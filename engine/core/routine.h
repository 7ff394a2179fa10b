#pragma once
// Resumable routines: timed sequences written as C++20 coroutines.
//
//   eng::Routine Blink::run() {
//     light->setEnabled(false);
//     co_await eng::WaitSeconds{0.5f};   // seconds of scaled game time
//     light->setEnabled(true);
//   }
//   startRoutine(run());
//
// The first step runs inside startRoutine. A wait resumes in the first frame whose game time has
// reached the wake time, and never in the frame that started the wait (a wait of 0 still yields one
// frame). While the time scale is 0, game time stands still and so do the waits.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace eng {

class Engine;

struct Routine {
  struct promise_type {
    Engine* engine = nullptr;
    std::int64_t wakeTime = 0;   // game time, ns
    std::int64_t wakeFrame = 0;  // first frame allowed to resume
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle(h) {}
  Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle) handle.destroy();
      handle = std::exchange(o.handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle) handle.destroy();
  }
  Handle release() { return std::exchange(handle, {}); }

  Handle handle;
};

// Sets the promise's wake time; defined in engine.cpp since it needs the clock.
void scheduleWait(Routine::promise_type& p, double seconds);

struct WaitSeconds {
  double seconds = 0.0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { scheduleWait(h.promise(), seconds); }
  void await_resume() const noexcept {}
};

// Waits until the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { scheduleWait(h.promise(), 0.0); }
  void await_resume() const noexcept {}
};

}  // namespace eng
