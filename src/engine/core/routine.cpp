/*
 * Drives coroutines from wait to wait. Each co_await goes through an await_transform overload that
 * records the wait in the promise; Advance later asks Ready whether it is over and resumes the
 * body until another wait holds it. An awaited Routine is owned by the awaiting promise and
 * advanced through it, so calling Advance on the outermost routine moves the whole chain.
 */
#include "engine/core/routine.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("routine stopped by an exception");
    }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::Seconds;
    until = Time::time + w.seconds;
    suspendedAtFrame = Time::frameCount;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::Realtime;
    until = Time::unscaledTime + w.seconds;
    suspendedAtFrame = Time::frameCount;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    suspendedAtFrame = Time::frameCount;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    condition = std::move(w.done);
    suspendedAtFrame = Time::frameCount;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& nested) {
    wait = WaitKind::Child;
    // Emptying `nested` hands its frame to this promise; otherwise the Routine passed in would
    // destroy the frame in its destructor.
    child = std::exchange(nested.handle_, {});
    childStarted = false;
    return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::Advance(bool starting) { return !handle_ || Advance(handle_, starting); }

bool Routine::Ready(const promise_type& p) {
    if (Time::frameCount <= p.suspendedAtFrame) return false;  // every wait lasts at least a frame
    switch (p.wait) {
        case WaitKind::None:
        case WaitKind::Frame: return true;
        // A wait of 0.5 begun at time 2 has until = 2.5 and ends on the first later frame whose
        // time reaches about 2.49999. A zero time scale holds it even when it is already due.
        case WaitKind::Seconds: return Time::timeScale > 0.0f && Time::time + kClockSlack >= p.until;
        case WaitKind::Realtime: return Time::unscaledTime + kClockSlack >= p.until;
        case WaitKind::Until: return !p.condition || p.condition();
        case WaitKind::Child: return false;
    }
    return false;
}

bool Routine::Advance(Handle h, bool starting) {
    while (!h.done()) {
        promise_type& p = h.promise();
        if (p.wait == WaitKind::Child) {
            if (p.child) {
                bool first = !p.childStarted;
                p.childStarted = true;
                if (!Advance(p.child, first)) return false;
                p.child.destroy();
                p.child = {};
            }
        } else if (!starting && !Ready(p)) {
            return false;
        }
        // `starting` excuses one wait only. A timed or frame wait recorded during resume carries
        // the current frame number, so Ready refuses it and the loop returns; a nested routine is
        // entered at once in this same call.
        starting = false;
        p.wait = WaitKind::None;
        p.condition = nullptr;
        h.resume();
    }
    return true;
}

}  // namespace engine
