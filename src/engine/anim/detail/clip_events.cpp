/*
 * Turns a stretch of unwrapped clip time into messages to one receiver; the half-open range lets
 * calls follow on from each other without sending an event on their shared boundary twice.
 */
#include "engine/anim/detail/clip_events.h"

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"

namespace engine {

void FireClipEvents(const AnimationClip& clip, bool loop, double from, double to, GameObject& receiver) {
    const auto& events = clip.events();
    if (events.empty() || !(to > from)) return;
    if (!loop) {
        if (from >= 1.0) return;
        // A range ending at 1 would leave out an event at exactly 1, so reaching the end opens it
        // upward.
        double end = to >= 1.0 ? std::numeric_limits<double>::infinity() : to;
        for (const AnimationEvent& e : events) {
            if (e.normalizedTime >= from && e.normalizedTime < end) receiver.SendMessage(e.method, e.arg);
        }
        return;
    }
    // From 0.9 to 1.2, pass 0 sends an event at 0.95 and pass 1 sends one at 0.1, which lies at
    // 1.1.
    for (double loop = std::floor(from); loop < to; loop += 1.0) {
        for (const AnimationEvent& e : events) {
            double at = loop + e.normalizedTime;
            if (at >= from && at < to) receiver.SendMessage(e.method, e.arg);
        }
    }
}

}  // namespace engine
