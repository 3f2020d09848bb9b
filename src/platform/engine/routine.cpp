/*
 * Owns coroutine handles and builds the waits that routines suspend on. The factories return a
 * wait description, and BeginWait stores it in the suspended routine's promise. Awaiting a child
 * routine starts it on the parent's live owner and makes the parent wait until it finishes.
 */
#include "platform/engine/routine.h"

#include "platform/engine/engine.h"

namespace platform {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    // Leaves a single owner, so the coroutine frame is not destroyed twice.
    o.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::Awaiter::await_suspend(Handle parent) {
  Behaviour* owner = parent.promise().owner;
  RoutineHandle started;
  if (owner && owner->IsAlive())
    started = Engine::Current().StartRoutine(*owner, std::move(*child));
  auto st = started.Status();
  if (!st || st->finished) {
    // Finished (or could not start): resume the parent in the next frame.
    detail::BeginWait(parent, {WaitKind::NextFrame, 0, {}});
    return;
  }
  // Captures st by value because this local is gone when the condition runs.
  detail::BeginWait(parent, {WaitKind::Until, 0, [st] { return st->finished; }});
}

namespace detail {
void BeginWait(Routine::Handle h, RoutineWait wait) {
  if (Engine* engine = Engine::CurrentOrNull()) wait.frame = engine->TimeData().frameCount;
  h.promise().wait = std::move(wait);
}

SimpleWait UntilWait(std::function<bool()> condition) {
  return {{WaitKind::Until, 0, std::move(condition)}};
}
SimpleWait WhileWait(std::function<bool()> condition) {
  // Negated to reuse Until: the wait ends once c returns false.
  return {{WaitKind::Until, 0, [c = std::move(condition)] { return !c(); }}};
}
}  // namespace detail

detail::SimpleWait NextFrame() {
  return {{WaitKind::NextFrame, 0, {}}};
}
detail::SimpleWait EndOfFrame() {
  return {{WaitKind::EndOfFrame, 0, {}}};
}
detail::SimpleWait NextPhysicsStep() {
  return {{WaitKind::PhysicsStep, 0, {}}};
}
detail::SimpleWait WaitForSeconds(float seconds) {
  // The deadline is fixed at this call: time 10 plus 2.5 seconds gives 12.5.
  return {{WaitKind::Seconds, Engine::Current().TimeData().time + seconds, {}}};
}
detail::SimpleWait WaitForSecondsRealtime(float seconds) {
  return {{WaitKind::RealSeconds, Engine::Current().TimeData().unscaledTime + seconds, {}}};
}

}  // namespace platform
