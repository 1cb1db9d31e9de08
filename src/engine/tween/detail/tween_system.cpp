#include "engine/tween/detail/tween_system.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace engine::tween_detail {

namespace {

// Frame deltas summed in floats fall a hair short of round sums (30 × 1/60 < 0.5); a delay or
// run this close to its end counts as over, so a tween ends on the frame its time is reached.
constexpr float kTimeSlack = 1e-5f;

bool IsRotation(Channel c) { return c == Channel::Rotation || c == Channel::LocalRotation; }

// The same angle change, the short way round: degrees in [-180, 180].
float ShortestTurn(float degrees) { return degrees - 360.0f * std::round(degrees / 360.0f); }

glm::vec3 Read(const Transform& tr, Channel channel) {
    switch (channel) {
        case Channel::Position: return tr.position();
        case Channel::LocalPosition: return tr.localPosition();
        case Channel::LocalScale: return tr.localScale();
        case Channel::Rotation: return tr.eulerAngles();
        case Channel::LocalRotation: return tr.localEulerAngles();
        case Channel::Value: break;
    }
    return glm::vec3(0.0f);
}

// Writes the axes of `value` that the mask names and returns the whole vector written.
glm::vec3 Write(Transform& tr, Channel channel, std::uint8_t axes, glm::vec3 value) {
    if (axes != static_cast<std::uint8_t>(Axes::XYZ)) {
        glm::vec3 live = Read(tr, channel);
        for (int i = 0; i < 3; ++i) {
            if (axes & (1u << i)) live[i] = value[i];
        }
        value = live;
    }
    switch (channel) {
        case Channel::Position: tr.SetPosition(value); break;
        case Channel::LocalPosition: tr.SetLocalPosition(value); break;
        case Channel::LocalScale: tr.SetLocalScale(value); break;
        case Channel::Rotation: tr.SetEulerAngles(value); break;
        case Channel::LocalRotation: tr.SetLocalEulerAngles(value); break;
        case Channel::Value: break;
    }
    return value;
}

MessageArg ArgOf(const glm::vec4& v, int size) {
    switch (size) {
        case 1: return v.x;
        case 2: return glm::vec2(v);
        case 3: return glm::vec3(v);
        default: return v;
    }
}

// Calls the method on every component of the receiver that declares it. A name nobody declares,
// or a method that refused the argument (the core logs that), drops the callback.
void CallByName(const TweenRecord& t, NamedCallback& callback, const MessageArg& arg) {
    if (callback.method.empty()) return;
    GameObject* receiver = callback.hasReceiver ? callback.receiver.get() : t.target.get();
    if (!receiver || receiver->destroyPending()) return;
    bool declared = false;
    bool ran = false;
    const auto& components = receiver->components();
    const size_t count = components.size();  // receivers may add components; those wait
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->destroyPending() || !c->methods().Has(callback.method)) continue;
        declared = true;
        ran |= c->CallByName(callback.method, arg);
    }
    if (!declared) {
        Debug::LogError("Tween callback " + callback.method + " has no receiver on '" + receiver->name +
                        "'; it is dropped");
    }
    if (!ran) callback.method.clear();
}

// Takes the start (and, for relative tweens, the end) from the object as it is now.
void Begin(TweenRecord& t) {
    t.started = true;
    if (t.channel == Channel::Value) return;
    Transform& tr = *t.target->transform();
    if (!t.fromGiven) t.from = glm::vec4(Read(tr, t.channel), 0.0f);
    if (t.mode == Mode::By && t.byOwnAxes) {
        t.to = glm::vec4(tr.rotation() * glm::vec3(t.to), 0.0f);
    } else if (t.mode == Mode::To && IsRotation(t.channel)) {
        for (int i = 0; i < 3; ++i) t.to[i] = t.from[i] + ShortestTurn(t.to[i] - t.from[i]);
    }
}

// Writes the value at `progress` (0..1 of one run) and reports it.
void Apply(TweenRecord& t, float progress) {
    const float eased = EaseValue(t.ease, progress);
    glm::vec4 value = t.from;
    switch (t.mode) {
        case Mode::To: value = glm::mix(t.from, t.to, eased); break;  // exact at both ends
        case Mode::By: value += t.to * eased; break;                  // an axis of 0 stays exact
        case Mode::Shake:
            if (const float reach = 1.0f - eased; reach != 0.0f) {
                for (int i = 0; i < 3; ++i) value[i] += t.to[i] * reach * Random::Range(-1.0f, 1.0f);
            }
            break;
    }
    if (t.channel != Channel::Value) {
        value = glm::vec4(Write(*t.target->transform(), t.channel, t.axes, glm::vec3(value)), 0.0f);
    }
    if (t.onUpdate) t.onUpdate(value);
    if (!t.finished) CallByName(t, t.updateByName, ArgOf(value, t.valueSize));
}

void Finish(TweenRecord& t) {
    Apply(t, t.loop == LoopType::PingPong ? 0.0f : 1.0f);
    if (t.finished) return;  // cancelled by its own last update
    t.finished = true;
    if (t.onComplete) t.onComplete();
    CallByName(t, t.completeByName, MessageArg{});
}

}  // namespace

// [SECTION] the system

TweenSystem::TweenSystem() { current_ = this; }

TweenSystem::~TweenSystem() {
    if (current_ == this) current_ = nullptr;
}

TweenSystem& TweenSystem::Get() {
    if (!current_) {
        assert(Engine::instance && "No engine. Tweens run on an engine::Engine; make one before the first tween.");
        Engine::instance->GetOrCreateSystem<TweenSystem>();
    }
    return *current_;
}

TweenRecord& TweenSystem::Add(TweenId& id) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    TweenRecord& t = slots_[slot];
    t.finished = false;
    t.createdFrame = Time::frameCount;
    order_.push_back(slot);
    id = TweenId{slot, t.generation};
    return t;
}

TweenRecord* TweenSystem::Find(TweenId id) {
    if (!id || id.slot >= slots_.size()) return nullptr;
    TweenRecord& t = slots_[id.slot];
    return t.generation == id.generation && !t.finished ? &t : nullptr;
}

bool TweenSystem::Running(const TweenRecord& t) {
    if (t.finished) return false;
    if (!t.hasTarget) return true;
    const GameObject* go = t.target.get();
    return go && !go->destroyPending();
}

void TweenSystem::CancelObject(const GameObject* go) {
    for (std::uint32_t slot : order_) {
        TweenRecord& t = slots_[slot];
        if (t.hasTarget && t.target.get() == go) t.finished = true;
    }
}

bool TweenSystem::AnyOn(const GameObject* go) const {
    for (std::uint32_t slot : order_) {
        const TweenRecord& t = slots_[slot];
        if (t.hasTarget && t.target.get() == go && Running(t)) return true;
    }
    return false;
}

void TweenSystem::AfterUpdate() {
    if (Time::deltaTime > 0.0f) {
        const int frame = Time::frameCount;
        // By index: callbacks may append tweens, which take their first step in this pass.
        for (size_t i = 0; i < order_.size(); ++i) {
            TweenRecord& t = slots_[order_[i]];
            if (!t.finished) Step(t, t.createdFrame == frame ? 0.0f : Time::deltaTime);
        }
    }
    Release();
}

void TweenSystem::Step(TweenRecord& t, float dt) {
    if (!Running(t)) {
        t.finished = true;  // its object is gone: no more callbacks
        return;
    }
    if (!t.started) {
        t.delay -= dt;
        if (t.delay > kTimeSlack) return;
        dt = std::max(0.0f, -t.delay);  // the rest of the frame goes into the tween
        t.delay = 0.0f;
        Begin(t);
    }
    if (t.duration <= 0.0f) {
        Finish(t);
        return;
    }
    const float cycleLength = t.loop == LoopType::PingPong ? 2.0f * t.duration : t.duration;
    t.elapsed += dt;
    if (t.elapsed + kTimeSlack >= cycleLength) {
        const float whole = std::floor((t.elapsed + kTimeSlack) / cycleLength);
        if (t.cycles >= 0) {
            if (static_cast<float>(t.cyclesDone) + whole >= static_cast<float>(t.cycles)) {
                Finish(t);
                return;
            }
            t.cyclesDone += static_cast<int>(whole);
        }
        t.elapsed -= whole * cycleLength;
    }
    float progress = t.elapsed / t.duration;
    if (progress > 1.0f) progress = 2.0f - progress;  // a ping-pong's way back
    Apply(t, progress);
}

void TweenSystem::Release() {
    size_t kept = 0;
    for (std::uint32_t slot : order_) {
        TweenRecord& t = slots_[slot];
        if (!t.finished) {
            order_[kept++] = slot;
            continue;
        }
        const std::uint32_t next = t.generation + 1;
        t = TweenRecord{};  // drops its callables and handles now
        t.generation = next == 0 ? 1 : next;
        free_.push_back(slot);
    }
    order_.resize(kept);
}

}  // namespace engine::tween_detail
