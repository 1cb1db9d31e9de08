// Timed routines: C++20 coroutines that run in steps across frames.
//
//   Routine Blink() {
//       while (true) {
//           light->SetEnabled(!light->enabled());
//           co_await WaitForSeconds(0.5f);   // game time: held while the time scale is 0
//       }
//   }
//   ...
//   StartCoroutine(Blink());                 // runs at once up to its first wait
//
// A routine belongs to the component that started it and stops (its frame is destroyed) when
// that component is disabled, its object deactivated, or it is destroyed. Waits resume in the
// routine phase of a later frame, after every component's Update. Awaiting another Routine runs
// it to its end first.
#pragma once

#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

struct WaitForSeconds {
    float seconds;  // game time
};
struct WaitForSecondsRealtime {
    float seconds;  // unscaled time
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> done;  // polled once per frame
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Frame, Seconds, Realtime, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        float until = 0.0f;
        int suspendedAtFrame = 0;
        std::function<bool()> condition;
        Handle child;
        bool childStarted = false;

        promise_type() = default;
        promise_type(const promise_type&) = delete;
        ~promise_type() {
            if (child) child.destroy();
        }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(Routine&& nested);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Runs the routine as far as it can go now. `starting` runs it even if its wait is not over
    // (the first step, taken when it is started). Returns true once it has finished.
    bool Advance(bool starting);

private:
    explicit Routine(Handle h) : handle_(h) {}
    static bool Advance(Handle h, bool starting);
    static bool Ready(const promise_type& p);
    Handle handle_;
};

// Names a running routine for StopCoroutine. 0 is no routine.
struct RoutineHandle {
    unsigned id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace engine
