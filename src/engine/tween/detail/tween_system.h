// The tween system: every running tween of one engine, stepped in the engine's AfterUpdate.
// Internal to the tween module; the game uses tween.h.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine::tween_detail {

// What a tween writes. Value tweens write nothing; they only report through their callbacks.
enum class Channel : std::uint8_t { Value, Position, LocalPosition, LocalScale, Rotation, LocalRotation };

// To: from the start to `to`. By: from the start to the start plus `to` (the start plus `to`
// times the eased progress). Shake: random jolts of up to `to` around the start.
enum class Mode : std::uint8_t { To, By, Shake };

struct NamedCallback {
    std::string method;  // empty: none
    Ref<GameObject> receiver;
    bool hasReceiver = false;  // false: the tween's object
};

struct TweenRecord {
    std::uint32_t generation = 1;
    bool finished = true;  // also marks a free slot

    // [SECTION] definition
    Ref<GameObject> target;
    bool hasTarget = false;
    Channel channel = Channel::Value;
    Mode mode = Mode::To;
    bool byOwnAxes = false;  // By on Position: `to` is along the object's axes
    int valueSize = 1;       // 1..4 for Value tweens, 3 for transform tweens
    std::uint8_t axes = 7;   // bits of Axes
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    bool fromGiven = false;
    Ease ease = Ease::Linear;
    LoopType loop = LoopType::None;
    int cycles = 1;  // < 0: forever
    float delay = 0.0f;
    float duration = 0.0f;

    // [SECTION] callbacks
    std::function<void(const glm::vec4&)> onUpdate;
    std::function<void()> onComplete;
    NamedCallback updateByName;
    NamedCallback completeByName;

    // [SECTION] progress
    bool started = false;
    float elapsed = 0.0f;  // game seconds into the current cycle
    int cyclesDone = 0;
    int createdFrame = 0;
};

class TweenSystem : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;

    // The system of Engine::instance, brought up on first use. Asserts when there is no engine.
    static TweenSystem& Get();
    // Null until a tween has been made on the current engine.
    static TweenSystem* current() { return current_; }

    // A fresh running record, made this frame. Records keep their address until the end of the
    // first step after they finished, so callbacks may add and cancel tweens freely.
    TweenRecord& Add(TweenId& id);
    // The unfinished tween `id` names, or null.
    TweenRecord* Find(TweenId id);
    // Unfinished, and its object (if it has one) is not destroyed.
    static bool Running(const TweenRecord& t);
    void CancelObject(const GameObject* go);
    bool AnyOn(const GameObject* go) const;

    void AfterUpdate() override;

private:
    void Step(TweenRecord& t, float dt);
    void Release();

    static inline TweenSystem* current_ = nullptr;

    std::deque<TweenRecord> slots_;    // a deque, so records keep their address as it grows
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> order_;  // running tweens' slots, in the order they were made
};

}  // namespace engine::tween_detail
