#pragma once
// Routines: C++20 coroutines started on a behaviour and resumed by the frame loop.
//
//   Routine SCR_Thing::Blink() {
//     co_await WaitForSeconds(1.0f);  // scaled game time
//     co_await NextFrame();
//     co_await WaitUntil([this] { return ready; });
//     co_await Other();               // runs Other() to its end first
//   }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first wait. It never resumes once its owner is
// destroyed or its owner's object is deactivated; its frame is freed then.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace platform {

class Behaviour;

/// What a suspended routine waits for.
enum class WaitKind { None, NextFrame, EndOfFrame, PhysicsStep, Seconds, RealSeconds, Until };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0;                 // Seconds / RealSeconds: the time to resume at
  std::function<bool()> condition;  // Until: resume once it returns true
};

/// The state shared between a running routine and the handles to it.
struct RoutineStatus {
  uint64_t id = 0;
  bool finished = false;
};

/// A handle to a started routine, to stop it or ask whether it still runs.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineStatus> status) : status_(std::move(status)) {}
  bool IsRunning() const { return status_ && !status_->finished; }
  explicit operator bool() const { return status_ != nullptr; }
  const std::shared_ptr<RoutineStatus>& Status() const { return status_; }

 private:
  std::shared_ptr<RoutineStatus> status_;
};

/// The coroutine type of routines. Move-only; owns its frame until started.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    Behaviour* owner = nullptr;  // set when started

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// Gives up ownership of the frame (to the scheduler).
  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }
  explicit operator bool() const { return static_cast<bool>(handle_); }

  /// Awaiting a routine starts it under the same owner and resumes the awaiting one
  /// once it has finished.
  struct Awaiter {
    Routine* child;
    std::shared_ptr<RoutineStatus> status;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() && { return Awaiter{this, nullptr}; }

 private:
  Handle handle_;
};

namespace detail {
struct SimpleWait {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes in the next frame, after the frame callbacks.
detail::SimpleWait NextFrame();
/// Resumes at the end of this frame, after rendering.
detail::SimpleWait EndOfFrame();
/// Resumes after the next physics step.
detail::SimpleWait NextPhysicsStep();
/// Resumes once this many seconds of scaled game time have passed.
detail::SimpleWait WaitForSeconds(float seconds);
/// Resumes once this many seconds of unscaled time have passed.
detail::SimpleWait WaitForSecondsRealtime(float seconds);
/// Resumes in the first frame in which the condition holds (checked once a frame).
detail::SimpleWait WaitUntil(std::function<bool()> condition);
/// Resumes in the first frame in which the condition no longer holds.
detail::SimpleWait WaitWhile(std::function<bool()> condition);

}  // namespace platform
