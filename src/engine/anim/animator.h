// The animation controller component: named parameters that game code sets, a state machine per
// layer (see animator_controller.h) that picks and cross-fades clips from them, and the pose that
// results, applied to the skeleton on the same object (see skeleton.h) once per frame after
// Update, on game time scaled by `speed`.
//
// Disabled (or inactive), it does not move: the pose stays where it is, while parameters can
// still be set; enabled again, it carries on from the same state and time. A global time scale
// of 0, or a speed of 0, holds it the same way.
//
// Animation events of the clip that the current state plays (the heaviest one in a blend) go to
// this object's components by method name, after the frame's pose is applied. A state being
// faded out sends none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/pose.h"
#include "engine/core/component.h"

namespace engine {

class Skeleton;

class Animator : public Component {
public:
    // Starts every layer afresh in its default state, parameters at their defaults.
    void SetController(ControllerPtr controller);
    const AnimatorController* controller() const { return controller_.get(); }
    // The skeleton to pose; default: the one on this object (made from its descendants if none).
    void SetSkeleton(Skeleton* skeleton);

    // [SECTION] parameters
    // An unknown name or a parameter of another type is a warning (once per name) and changes
    // nothing; a get then returns 0 / false.
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    // Moves the parameter toward `value`, critically damped: it gets there in about `dampTime`
    // seconds of calls whose steps add up, each step `deltaTime` seconds long.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;

    // Playback rate of every layer; 0.5 is half speed. [Limit: >= 0; below is taken as 0]
    float speed() const { return speed_; }
    void SetSpeed(float value) { speed_ = value > 0.0f ? value : 0.0f; }

    // [SECTION] states
    // Jumps to a state at once, at `normalizedTime`, without a fade. An unknown state or layer is
    // an error line.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
    // Fades from the current pose into a state over `fade` seconds of animator time.
    void CrossFade(std::string_view state, float fade, int layer = 0);
    // Empty before a controller is set.
    std::string_view currentStateName(int layer = 0) const;
    bool IsInState(std::string_view state, int layer = 0) const { return currentStateName(layer) == state; }
    // Unwrapped: 2.25 is a quarter into the third loop.
    float currentNormalizedTime(int layer = 0) const;
    bool isInTransition(int layer = 0) const;
    float layerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);  // [Limit: 0..1]

    // One animator step of `deltaTime` seconds of game time; the animation system calls it.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerRun {
        int state = 0;
        double time = 0.0;  // normalized, unwrapped
        int from = -1;      // state fading out; -1 with `frozen` when a fade was interrupted
        double fromTime = 0.0;
        float fadeElapsed = 0.0f;
        float fadeLength = 0.0f;  // > 0 while fading
        float weight = 1.0f;
        Pose pose, scratch, temp, frozen;
    };
    struct PendingEvents {
        ClipPtr clip;
        bool loop;
        double from, to;
    };

    bool Bound();
    void Bind();
    void ResetLayers();
    int ParameterFor(std::string_view name, ParameterType type) const;
    int StateFor(std::string_view state, int layer) const;  // -1 (and an error line) when unknown
    void WarnOnce(const std::string& key, const std::string& text) const;
    float ParameterValue(int index) const { return static_cast<float>(values_[index]); }

    void StepLayer(int index, float deltaTime);
    void Settle(int index);
    const AnimatorController::Transition* ChooseTransition(int index) const;
    bool Holds(const AnimatorController::Condition& c) const;
    void Begin(LayerRun& run, int state, float fade, double time);
    double StateLength(int layer, int state) const;
    // The clip and weight pairs a state plays now (one pair for a plain clip; none for rest).
    int StateClips(int layer, int state, std::pair<int, float> out[2]) const;
    void SampleState(int layer, int state, double time, Pose& out, Pose& temp) const;
    void SampleLayer(int index);

    ControllerPtr controller_;
    Ref<Skeleton> skeleton_;
    std::vector<ClipBinding> bindings_;  // per controller clip
    std::vector<std::uint8_t> touched_;  // per bone: channels any clip writes
    int boundBones_ = -1;
    std::vector<double> values_;
    std::vector<float> velocities_;
    std::vector<LayerRun> layers_;
    Pose result_;
    std::vector<PendingEvents> events_, firing_;
    float speed_ = 1.0f;
    bool settled_ = false;
    mutable std::vector<std::string> warned_;
};

}  // namespace engine
