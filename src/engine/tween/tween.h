// Tweens: a value or a transform moved over game time along an ease curve.
//
//   Tween::Value(go, 0.0f, 1.0f, 0.5f).SetEase(Ease::OutBounce).SetDelay(0.1f)
//       .OnUpdate("FillImage").OnComplete("OnSpriteFadeComplete");
//   Tween::MoveLocal(go, {0, 150, 0}, 5.0f).OnAxes(Axes::Y).SetLoop(LoopType::Loop);
//   TweenId pulse = Tween::PunchScale(go, glm::vec3(0.1f), 0.5f).SetLoop(LoopType::Loop);
//   Tween::Cancel(go);  // every tween of go, no callbacks
//
// Each factory starts a tween and returns a Tweener, a handle that sets the tween's options in
// a chain and converts to the tween's TweenId. Set the options where the tween is made: the
// delay and the start value are read when it starts. A Tweener of an ended tween does nothing.
//
// Time. Tweens run on the game clock, stepped once per frame after the routines (the engine's
// AfterUpdate), in the order they were made. While the time scale is 0 they hold: no value
// changes and no callback runs. A tween of delay d and duration T (game seconds) ends on the
// first frame whose game time is d + T past that of the frame it was made in. One made during a
// frame, up to and within the tween step, takes a first step in that frame without advancing, so
// an undelayed tween shows its start value in the frame it was made. The first tween brings the
// tween system up on Engine::instance; the system and its tweens go with that engine.
//
// Start and end. A tween takes its start value when its delay is over: the object's current
// position, scale or rotation, or the value given with SetFrom. On its last step it lands
// exactly on its end: the target of a plain tween, the start of a ping-pong, punch or shake.
//
// Objects. A tween's object is held by a checked handle: once the object is destroyed the tween
// ends without another callback. An inactive object's tweens keep running. Cancel(go) stops the
// tweens of that object only, not of its children. A Value tween may have no object (null); it
// then lives until it ends or is cancelled, so its callables must not outlive what they touch.
//
// Callbacks. Update callbacks get the tween's value after it is written: a float for a float
// Value tween, glm::vec2 / vec3 / vec4 for those Value tweens (vec4 for colours), and the written
// glm::vec3 for transform tweens (scene units, scale factors or euler degrees). A callback by
// name calls that method, with the value as its argument, on every component of the receiver
// (the tween's object unless another is given) whose method table declares it; so a vec2 tween
// reaches `void MoveToObj(glm::vec2)`. Completion callbacks take nothing and run once, after the
// last update, when the tween has already stopped; a cancelled tween never completes. A name
// that no component declares, or whose method cannot take the value, is one error line and that
// callback is dropped. Callables run before callbacks by name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/tween/ease.h"

namespace engine {

// None: runs once. Loop: jumps back to the start and runs again. PingPong: runs to the end and
// back, each way taking the tween's duration.
enum class LoopType { None, Loop, PingPong };

// Which components of a transform tween follow it; the others keep their live value, so two
// tweens may drive different axes of one object.
enum class Axes : std::uint8_t { X = 1, Y = 2, Z = 4, XY = 3, XZ = 5, YZ = 6, XYZ = 7 };

// Names one tween. Stale once the tween has ended or was cancelled, and never names a later one.
struct TweenId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: no tween

    explicit operator bool() const { return generation != 0; }
    bool operator==(const TweenId&) const = default;
};

class Tweener {
public:
    static constexpr int kForever = -1;

    explicit Tweener(TweenId id) : id_(id) {}

    Tweener& SetEase(Ease ease);
    Tweener& SetDelay(float seconds);  // game seconds before the tween starts [Limit: >= 0]
    // Cycles: runs for Loop, round trips for PingPong [Limit: >= 1, or kForever].
    Tweener& SetLoop(LoopType loop, int cycles = kForever);
    // The start value instead of the current one. A float sets every component.
    Tweener& SetFrom(float from);
    Tweener& SetFrom(glm::vec2 from);
    Tweener& SetFrom(glm::vec3 from);
    Tweener& SetFrom(glm::vec4 from);
    // Transform tweens only.
    Tweener& OnAxes(Axes axes);

    // A callable of one parameter of the value's type: float, glm::vec2, glm::vec3 or glm::vec4
    // (not a generic lambda). One of another type than the tween's value is an error line and is
    // dropped.
    template <class F>
        requires(!std::is_convertible_v<F, std::string>)
    Tweener& OnUpdate(F callback);
    Tweener& OnUpdate(std::string method, GameObject* receiver = nullptr);
    Tweener& OnComplete(std::function<void()> callback);
    Tweener& OnComplete(std::string method, GameObject* receiver = nullptr);

    TweenId id() const { return id_; }
    operator TweenId() const { return id_; }

private:
    Tweener& SetUpdateCallable(int valueSize, std::function<void(const glm::vec4&)> callback);

    TweenId id_;
};

// Factories take durations in seconds of game time [Limit: >= 0; a negative one is a warning and
// runs as 0]. Transform tweens need an object (null is an error line and no tween).
class Tween {
public:
    static Tweener Value(GameObject* go, float from, float to, float seconds);
    static Tweener Value(GameObject* go, glm::vec2 from, glm::vec2 to, float seconds);
    static Tweener Value(GameObject* go, glm::vec3 from, glm::vec3 to, float seconds);
    static Tweener Value(GameObject* go, glm::vec4 from, glm::vec4 to, float seconds);

    // World position to a point.
    static Tweener Move(GameObject* go, glm::vec3 to, float seconds);
    // Local position (in the parent's space) to a point.
    static Tweener MoveLocal(GameObject* go, glm::vec3 to, float seconds);
    // World position by a displacement: along the object's own axes as they are when the tween
    // starts (Space::Self, as Transform::Translate), or along the world's.
    static Tweener MoveBy(GameObject* go, glm::vec3 delta, float seconds, Space relativeTo = Space::Self);
    // Local scale to a size.
    static Tweener Scale(GameObject* go, glm::vec3 to, float seconds);
    // World or local euler angles (degrees) to the given ones, each angle the short way round.
    static Tweener Rotate(GameObject* go, glm::vec3 eulerDegrees, float seconds);
    static Tweener RotateLocal(GameObject* go, glm::vec3 eulerDegrees, float seconds);

    // Offsets from the start along the Punch curve: out by up to `amount`, a few shrinking swings,
    // back exactly to the start. Another ease may be set; it should end at 0 as Punch does.
    static Tweener PunchScale(GameObject* go, glm::vec3 amount, float seconds);
    static Tweener PunchPosition(GameObject* go, glm::vec3 amount, float seconds);  // local
    // Local position jolted each frame by a random offset of up to `amount` per axis, shrinking
    // as the ease curve rises (linear unless set), back exactly to the start at the end. Draws
    // from engine::Random.
    static Tweener ShakePosition(GameObject* go, glm::vec3 amount, float seconds);

    // [SECTION] control
    static void Cancel(TweenId id);
    static void Cancel(GameObject* go);
    static bool IsTweening(TweenId id);
    static bool IsTweening(GameObject* go);
};

// [SECTION] the typed update callables

namespace tween_detail {

// The parameter type of a one-parameter callable.
template <class F>
struct CallArg : CallArg<decltype(&F::operator())> {};
template <class R, class A>
struct CallArg<R (*)(A)> { using type = std::decay_t<A>; };
template <class C, class R, class A>
struct CallArg<R (C::*)(A)> { using type = std::decay_t<A>; };
template <class C, class R, class A>
struct CallArg<R (C::*)(A) const> { using type = std::decay_t<A>; };

template <class T>
constexpr int kValueSize = std::is_same_v<T, float>       ? 1
                           : std::is_same_v<T, glm::vec2> ? 2
                           : std::is_same_v<T, glm::vec3> ? 3
                           : std::is_same_v<T, glm::vec4> ? 4
                                                           : 0;
}  // namespace tween_detail

template <class F>
    requires(!std::is_convertible_v<F, std::string>)
Tweener& Tweener::OnUpdate(F callback) {
    using T = typename tween_detail::CallArg<std::decay_t<F>>::type;
    static_assert(tween_detail::kValueSize<T> > 0, "a tween update takes float, glm::vec2, glm::vec3 or glm::vec4");
    return SetUpdateCallable(tween_detail::kValueSize<T>, [cb = std::move(callback)](const glm::vec4& v) mutable {
        if constexpr (std::is_same_v<T, float>) cb(v.x);
        else cb(T(v));
    });
}

}  // namespace engine
