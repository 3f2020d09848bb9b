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
// destroyed or its owner's object is deactivated; its frame is freed then. The waits
// paced by frames (NextFrame, the seconds waits, WaitUntil / WaitWhile) never end in the
// frame they began in: NextFrame() or WaitForSeconds(0) begun in Start, FixedUpdate or
// Update resumes in the next frame, after its Update.
//
// The rule for conditions: no temporary that has a destructor may live in a co_await
// expression. GCC 12 destroys such a temporary twice when it was built in place (a lambda
// with captures like a shared_ptr or a string, or a struct made with braces), which frees
// what it captured while the routine still waits on it. So WaitUntil and WaitWhile take
// a named callable, or a temporary only when destroying it does nothing (a lambda
// capturing `this`, pointers or references):
//
//   co_await WaitUntil([this] { return ready; });             // fine: nothing to destroy
//   auto done = [request] { return request->IsDone(); };      // captures a shared_ptr:
//   co_await WaitUntil(done);                                 // name it first
//   co_await WaitUntil([request] { return request->IsDone(); });  // does not compile
//
// The named callable is copied into the wait, so it may go out of scope afterwards. The
// same goes for any other awaitable: build it in its own statement when it holds such
// a temporary.

#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/engine/std_compat.h"

namespace platform {

class Behaviour;

/// What a suspended routine waits for.
enum class WaitKind { None, NextFrame, EndOfFrame, PhysicsStep, Seconds, RealSeconds, Until };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0;                 // Seconds / RealSeconds: the time to resume at
  std::function<bool()> condition;  // Until: resume once it returns true
  int frame = 0;                    // the frame in which the routine began waiting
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
/// Sets what a suspended routine waits for, noting the frame it begins in.
void BeginWait(Routine::Handle h, RoutineWait wait);

struct SimpleWait {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { BeginWait(h, std::move(wait)); }
  void await_resume() const noexcept {}
};

/// A condition that may be handed to WaitUntil / WaitWhile inside a co_await: a named
/// callable (an lvalue), or a temporary whose destruction does nothing (see the rule at
/// the top of this file).
template <class F>
concept WaitCondition = std::is_invocable_r_v < bool,
        std::remove_cvref_t<F>
& > &&(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>);

SimpleWait UntilWait(std::function<bool()> condition);
SimpleWait WhileWait(std::function<bool()> condition);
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
/// Resumes in the first frame in which the condition holds (checked once a frame, from
/// the next frame on). The condition is copied; see the rule at the top for what it may be.
template <class F>
requires detail::WaitCondition<F> detail::SimpleWait WaitUntil(F&& condition) {
  return detail::UntilWait(std::function<bool()>(std::forward<F>(condition)));
}
/// Resumes in the first frame in which the condition no longer holds.
template <class F>
requires detail::WaitCondition<F> detail::SimpleWait WaitWhile(F&& condition) {
  return detail::WhileWait(std::function<bool()>(std::forward<F>(condition)));
}

}  // namespace platform
