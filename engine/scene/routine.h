#pragma once
/// Routines: C++20 coroutines owned by a component. They wait in scaled time
/// (`wait`), for the next frame (`nextFrame`) or for the end of the frame (`endOfFrame`),
/// and are dropped when the owner's object is deactivated or destroyed.
#include <cstdint>
// Older standard libraries (the browser build's) have the coroutine types only under
// std::experimental; the routines name them through eng::coro either way.
#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace eng::coro
#else
#include <experimental/coroutine>
namespace eng::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace eng::coro
#endif

namespace eng {

class Scene;

enum class WaitKind : uint8_t { None, Seconds, NextFrame, EndOfFrame };

class Routine {
  public:
    struct promise_type {
        Scene* scene = nullptr;
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;     // scaled time, for WaitKind::Seconds
        uint64_t waitFrame = 0;  // frame in which the wait began

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

  private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

namespace detail {
struct Waiter {
    WaitKind kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes in the first frame (after this one) whose scaled time reaches now + seconds.
inline detail::Waiter wait(float seconds) {
    return {WaitKind::Seconds, seconds};
}
/// Resumes after the per-frame work of the next frame.
inline detail::Waiter nextFrame() {
    return {WaitKind::NextFrame, 0};
}
/// Resumes after this frame is drawn.
inline detail::Waiter endOfFrame() {
    return {WaitKind::EndOfFrame, 0};
}

}  // namespace eng
