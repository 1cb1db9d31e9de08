/*
 * Creates tweens and changes them through their ids; the records themselves live in TweenSystem. A
 * factory describes the tween in a TweenDef, Make turns that into a TweenRecord, and the caller
 * gets a Tweener that holds just the id. The option setters look the record up again through Live,
 * so a chain on a tween that is gone does nothing. Values of every size travel as a glm::vec4, and
 * valueSize says how many of its components count.
 */
#include "engine/tween/tween.h"

#include <cstdio>
#include <utility>

#include "engine/core/log.h"
#include "engine/tween/detail/tween_system.h"

namespace engine {

using tween_detail::Channel;
using tween_detail::Mode;
using tween_detail::TweenRecord;
using tween_detail::TweenSystem;

namespace {

// The size counts floats, the same numbering as kValueSize in the header; it serves the error
// texts.
const char* ValueTypeName(int size) {
    switch (size) {
        case 1: return "float";
        case 2: return "glm::vec2";
        case 3: return "glm::vec3";
        default: return "glm::vec4";
    }
}

// The handle reads null both for a tween made without an object and for one whose object is gone,
// so both get the second wording.
std::string Describe(const TweenRecord& t) {
    const GameObject* go = t.target.get();
    return go ? "tween on '" + go->name + "'" : std::string("tween without an object");
}

// Seconds of game time; a negative (or not-a-number) value is a warning and runs as 0.
float CheckedSeconds(float seconds, const char* what, const TweenRecord& t) {
    // Written as >= so that a NaN, which fails every comparison, falls through to the warning
    // along with the negatives.
    if (seconds >= 0.0f) return seconds;
    char shown[32];
    std::snprintf(shown, sizeof shown, "%g", seconds);
    Debug::LogWarning("A " + Describe(t) + " was given a " + what + " of " + shown + " s; it runs as 0");
    return 0.0f;
}

// Null when there is no tween system or the id is no longer found. Callers must test it, and
// should look the record up afresh instead of keeping the pointer.
TweenRecord* Live(TweenId id) {
    TweenSystem* system = TweenSystem::current();
    return system ? system->Find(id) : nullptr;
}

// What a factory knows about its tween. `factory` is the name shown in the error when the object
// is missing.
struct TweenDef {
    GameObject* go;
    Channel channel;
    Mode mode;
    int valueSize;
    glm::vec4 to;
    float seconds;
    const char* factory;
};

// Without `from`, fromGiven is left as Add set it, and the start value is read from the object
// once the delay is over.
Tweener Make(const TweenDef& s, const glm::vec4* from = nullptr) {
    if (s.channel != Channel::Value && !s.go) {
        Debug::LogError(std::string("Tween::") + s.factory + " needs an object; no tween was made");
        // The empty id has generation 0, so it tests false.
        return Tweener(TweenId{});
    }
    TweenId id;
    TweenRecord& t = TweenSystem::Get().Add(id);
    t.target = s.go;
    // Kept apart from the handle, which turns null when the object is destroyed: this flag still
    // tells that the tween once had one.
    t.hasTarget = s.go != nullptr;
    t.channel = s.channel;
    t.mode = s.mode;
    t.valueSize = s.valueSize;
    t.to = s.to;
    if (from) {
        t.from = *from;
        t.fromGiven = true;
    }
    // Has to come after the target is set, because the warning names the object.
    t.duration = CheckedSeconds(s.seconds, "duration", t);
    return Tweener(id);
}

// `from` is passed on as the address of this parameter, which is enough because Make copies the
// value before it returns.
Tweener MakeValue(GameObject* go, glm::vec4 from, glm::vec4 to, int size, float seconds) {
    return Make({go, Channel::Value, Mode::To, size, to, seconds, "Value"}, &from);
}

Tweener MakeTransform(GameObject* go, Channel channel, Mode mode, glm::vec3 to, float seconds, const char* factory) {
    return Make({go, channel, mode, 3, glm::vec4(to, 0.0f), seconds, factory});
}

}  // namespace

// [SECTION] factories

Tweener Tween::Value(GameObject* go, float from, float to, float seconds) {
    return MakeValue(go, glm::vec4(from, 0, 0, 0), glm::vec4(to, 0, 0, 0), 1, seconds);
}
Tweener Tween::Value(GameObject* go, glm::vec2 from, glm::vec2 to, float seconds) {
    return MakeValue(go, glm::vec4(from, 0, 0), glm::vec4(to, 0, 0), 2, seconds);
}
Tweener Tween::Value(GameObject* go, glm::vec3 from, glm::vec3 to, float seconds) {
    return MakeValue(go, glm::vec4(from, 0), glm::vec4(to, 0), 3, seconds);
}
Tweener Tween::Value(GameObject* go, glm::vec4 from, glm::vec4 to, float seconds) {
    return MakeValue(go, from, to, 4, seconds);
}

Tweener Tween::Move(GameObject* go, glm::vec3 to, float seconds) {
    return MakeTransform(go, Channel::Position, Mode::To, to, seconds, "Move");
}
Tweener Tween::MoveLocal(GameObject* go, glm::vec3 to, float seconds) {
    return MakeTransform(go, Channel::LocalPosition, Mode::To, to, seconds, "MoveLocal");
}
Tweener Tween::MoveBy(GameObject* go, glm::vec3 delta, float seconds, Space relativeTo) {
    // The axes choice has no place in TweenDef, so it is written to the record afterwards; if no
    // tween was made there is nothing to write to.
    Tweener tweener = MakeTransform(go, Channel::Position, Mode::By, delta, seconds, "MoveBy");
    if (TweenRecord* t = Live(tweener)) t->byOwnAxes = relativeTo == Space::Self;
    return tweener;
}
Tweener Tween::Scale(GameObject* go, glm::vec3 to, float seconds) {
    return MakeTransform(go, Channel::LocalScale, Mode::To, to, seconds, "Scale");
}
Tweener Tween::Rotate(GameObject* go, glm::vec3 eulerDegrees, float seconds) {
    return MakeTransform(go, Channel::Rotation, Mode::To, eulerDegrees, seconds, "Rotate");
}
Tweener Tween::RotateLocal(GameObject* go, glm::vec3 eulerDegrees, float seconds) {
    return MakeTransform(go, Channel::LocalRotation, Mode::To, eulerDegrees, seconds, "RotateLocal");
}
Tweener Tween::PunchScale(GameObject* go, glm::vec3 amount, float seconds) {
    // By mode adds the eased amount to the start, and Punch ends at 0, so the scale comes back to
    // where it began. SetEase returns a reference to the temporary Tweener, which is copied into
    // the result.
    return MakeTransform(go, Channel::LocalScale, Mode::By, amount, seconds, "PunchScale").SetEase(Ease::Punch);
}
Tweener Tween::PunchPosition(GameObject* go, glm::vec3 amount, float seconds) {
    return MakeTransform(go, Channel::LocalPosition, Mode::By, amount, seconds, "PunchPosition").SetEase(Ease::Punch);
}
Tweener Tween::ShakePosition(GameObject* go, glm::vec3 amount, float seconds) {
    return MakeTransform(go, Channel::LocalPosition, Mode::Shake, amount, seconds, "ShakePosition");
}

// [SECTION] control

void Tween::Cancel(TweenId id) {
    // Just marks the record; nothing is erased or called here.
    if (TweenRecord* t = Live(id)) t->finished = true;
}

void Tween::Cancel(GameObject* go) {
    if (TweenSystem* system = TweenSystem::current(); system && go) system->CancelObject(go);
}

bool Tween::IsTweening(TweenId id) {
    const TweenRecord* t = Live(id);
    // Finding the record is not enough, since a cancelled one may still be there with its finished
    // flag set.
    return t && TweenSystem::Running(*t);
}

bool Tween::IsTweening(GameObject* go) {
    TweenSystem* system = TweenSystem::current();
    return system && go && system->AnyOn(go);
}

// [SECTION] options

Tweener& Tweener::SetEase(Ease ease) {
    if (TweenRecord* t = Live(id_)) t->ease = ease;
    return *this;
}

Tweener& Tweener::SetDelay(float seconds) {
    if (TweenRecord* t = Live(id_)) t->delay = CheckedSeconds(seconds, "delay", *t);
    return *this;
}

Tweener& Tweener::SetLoop(LoopType loop, int cycles) {
    if (TweenRecord* t = Live(id_)) {
        t->loop = loop;
        // LoopType::None is one run whatever was asked: (None, 5) gives 1. Otherwise a count below
        // 1 means endless: (Loop, 0) gives kForever, (Loop, 3) stays 3.
        t->cycles = loop == LoopType::None ? 1 : cycles >= 1 ? cycles : kForever;
    }
    return *this;
}

namespace {

// A size of 0 fits a tween of any size. Other sizes must match exactly, and a mismatch leaves the
// earlier start value in place.
void SetFromSized(TweenId id, glm::vec4 from, int size) {
    TweenRecord* t = Live(id);
    if (!t) return;
    if (size != 0 && size != t->valueSize) {
        Debug::LogError(std::string("SetFrom with a ") + ValueTypeName(size) + " on a " + Describe(*t) + " of " +
                        ValueTypeName(t->valueSize) + " values; ignored");
        return;
    }
    t->from = from;
    t->fromGiven = true;
}

}  // namespace

Tweener& Tweener::SetFrom(float from) {
    // Fills all four components, which is why the size check can be skipped: SetFrom(2) on a scale
    // tween starts it at (2, 2, 2).
    SetFromSized(id_, glm::vec4(from), 0);
    return *this;
}
Tweener& Tweener::SetFrom(glm::vec2 from) {
    SetFromSized(id_, glm::vec4(from, 0, 0), 2);
    return *this;
}
Tweener& Tweener::SetFrom(glm::vec3 from) {
    SetFromSized(id_, glm::vec4(from, 0), 3);
    return *this;
}
Tweener& Tweener::SetFrom(glm::vec4 from) {
    SetFromSized(id_, from, 4);
    return *this;
}

Tweener& Tweener::OnAxes(Axes axes) {
    TweenRecord* t = Live(id_);
    if (!t) return *this;
    // The Axes values are bits, so the record stores them as a mask: XZ is 1 + 4 = 5.
    if (t->channel == Channel::Value) Debug::LogError("OnAxes on a value tween has no meaning; ignored");
    else t->axes = static_cast<std::uint8_t>(axes);
    return *this;
}

// The OnUpdate template has already wrapped the typed callable into one that takes a glm::vec4, so
// its type can no longer be checked; valueSize carries it here. There is one slot, so a second
// callable replaces the first, while a mismatched one leaves the first in place.
Tweener& Tweener::SetUpdateCallable(int valueSize, std::function<void(const glm::vec4&)> callback) {
    TweenRecord* t = Live(id_);
    if (!t) return *this;
    if (valueSize != t->valueSize) {
        Debug::LogError(std::string("An update callable taking ") + ValueTypeName(valueSize) + " cannot follow a " +
                        Describe(*t) + " of " + ValueTypeName(t->valueSize) + " values; it is dropped");
        return *this;
    }
    t->onUpdate = std::move(callback);
    return *this;
}

namespace {

// `slot` picks which callback of the record to fill, so update and completion share these checks.
// The last value stored tells whether a receiver was given or the tween's own object is meant.
void SetByName(TweenId id, tween_detail::NamedCallback TweenRecord::*slot, std::string method, GameObject* receiver) {
    TweenRecord* t = Live(id);
    if (!t) return;
    // Tests hasTarget and not the handle, so only a tween made without an object is refused.
    if (!receiver && !t->hasTarget) {
        Debug::LogError("Tween callback " + method + " has no object to be called on; it is dropped");
        return;
    }
    (t->*slot) = {std::move(method), receiver, receiver != nullptr};
}

}  // namespace

Tweener& Tweener::OnUpdate(std::string method, GameObject* receiver) {
    SetByName(id_, &TweenRecord::updateByName, std::move(method), receiver);
    return *this;
}

// Kept in another slot than the callback by name, so a tween can have one of each.
Tweener& Tweener::OnComplete(std::function<void()> callback) {
    if (TweenRecord* t = Live(id_)) t->onComplete = std::move(callback);
    return *this;
}

Tweener& Tweener::OnComplete(std::string method, GameObject* receiver) {
    SetByName(id_, &TweenRecord::completeByName, std::move(method), receiver);
    return *this;
}

}  // namespace engine
