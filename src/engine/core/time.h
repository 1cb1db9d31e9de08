// The game clock. Game time follows the time scale; unscaled time follows the frames' real deltas.
// All values are seconds. Only the engine's frame loop writes the read-only fields.
#pragma once

namespace engine {

// Waits and delayed calls are due this much early, so a wait of n frames' worth of seconds ends
// on the n-th frame despite float sums of frame times (tweens use the same slack).
inline constexpr float kClockSlack = 1e-5f;

struct Time {
    static inline float time = 0.0f;               // game time since start
    static inline float deltaTime = 0.0f;          // game time of this frame (fixed delta inside fixed steps)
    static inline float unscaledTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    static inline float fixedTime = 0.0f;          // game time of the last fixed step
    static inline float fixedDeltaTime = 0.02f;    // [Limit: > 0]
    static inline float maximumDeltaTime = 1.0f / 3.0f;  // bound on one frame's game time (catch-up limit)
    static inline float timeScale = 1.0f;          // 0 stops game time, fixed steps, delayed calls, waits
    // The clocks as they accumulate, in double: a float sum of frame times stops advancing after
    // some days of uptime. The float fields above are these, rounded.
    static inline double timeAsDouble = 0.0;
    static inline double unscaledTimeAsDouble = 0.0;
    static inline double fixedTimeAsDouble = 0.0;
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;

    static void Reset();
};

}  // namespace engine
