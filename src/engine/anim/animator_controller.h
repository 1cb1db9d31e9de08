// The description of an animation controller: parameters, and per layer a state machine whose
// states play clips and whose transitions, chosen from the parameters, cross-fade between them.
// Written in code as definition structs, compiled once by AnimatorController::Create, and shared
// by every Animator that uses it.
//
//   AnimatorControllerDef def{"Rex"};
//   def.parameters = {{"AnimCount", ParameterType::Int}};
//   LayerDef& base = def.layers.emplace_back();
//   base.states = {{"Idle", idle}, {"Walk", walk}, {"Run", run}, {"Eat", eat},
//                  {"Attack", attack}, {"Hurt", hurt}, {"Death", death}};
//   SelectStateByInt(base, "AnimCount", 0.25f);   // AnimCount i selects states[i]
//   auto controller = AnimatorController::Create(std::move(def));
//
// Transitions are checked every animator step: first those from any state (never into the
// current state), then those of the current state, in the order written; the first whose
// conditions all hold (and whose exit time is reached) is taken.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.h"

namespace engine {

// [SECTION] definitions

enum class ParameterType { Int, Float, Bool };

struct ParameterDef {
    std::string name{};
    ParameterType type = ParameterType::Float;
    float defaultValue = 0.0f;  // for Bool: non-zero is true
};

// Equals / NotEqual: Int. Greater / Less: Int or Float. IsTrue / IsFalse: Bool.
enum class ConditionOp { Equals, NotEqual, Greater, Less, IsTrue, IsFalse };

struct ConditionDef {
    std::string parameter{};
    ConditionOp op = ConditionOp::IsTrue;
    float threshold = 0.0f;
};

// One clip of a 1D blend: full weight at `threshold`, fading linearly toward its neighbours.
struct BlendPoint {
    float threshold{};
    ClipPtr clip{};
};

struct StateDef {
    std::string name{};
    ClipPtr clip{};  // null with no blend: the rest pose
    // When not empty, the state blends these clips by the Float (or Int) parameter
    // `blendParameter` instead of playing `clip`; all run on one normalized time.
    std::string blendParameter{};
    std::vector<BlendPoint> blend{};
    std::optional<bool> loop{};  // default: the clip's own flag
    float speed = 1.0f;        // playback rate of this state [Limit: >= 0]
};

struct TransitionDef {
    std::string from{};  // empty: from any state
    std::string to{};
    std::vector<ConditionDef> conditions{};  // all must hold; none: always (with an exit time, at it)
    float fade = 0.25f;                    // cross-fade, seconds of animator time [Limit: >= 0]
    float exitTime = -1.0f;                // < 0: none; else the normalized time of `from` to wait for
};

enum class LayerBlend { Override, Additive };

struct LayerDef {
    std::string name = "Base";
    // Layers after the first blend onto those before: Override replaces only the bones and
    // channels its clips write; Additive adds its offsets. The first layer is always the base.
    LayerBlend blend = LayerBlend::Override;
    float weight = 1.0f;
    std::vector<StateDef> states{};
    std::vector<TransitionDef> transitions{};
    std::string defaultState{};  // empty: the first state
};

struct AnimatorControllerDef {
    std::string name{};
    std::vector<ParameterDef> parameters{};
    std::vector<LayerDef> layers{};
};

// Adds, for each state i of the layer, a transition from any state to it when the Int
// `parameter` equals i.
void SelectStateByInt(LayerDef& layer, const std::string& parameter, float fade);

// [SECTION] the compiled controller

class AnimatorController {
public:
    struct Condition {
        int parameter;
        ConditionOp op;
        float threshold;
    };
    struct Transition {
        int to;
        std::vector<Condition> conditions;
        float fade;
        float exitTime;
    };
    struct State {
        std::string name;
        int clip = -1;  // index in clips()
        int blendParameter = -1;
        std::vector<std::pair<float, int>> blend;  // (threshold, clip index), ascending
        bool loop = true;
        float speed = 1.0f;
        std::vector<Transition> transitions;
    };
    struct Layer {
        std::string name;
        LayerBlend blend;
        float weight;
        int defaultState;
        std::vector<State> states;
        std::vector<Transition> anyState;
    };

    // Checks the definition: each fault (an unknown state or parameter, a condition that does
    // not fit its parameter's type, a duplicate name, a layer without states) is an error line
    // naming controller, layer and item, and that item is left out.
    static std::shared_ptr<const AnimatorController> Create(AnimatorControllerDef def);

    const std::string& name() const { return name_; }
    const std::vector<ParameterDef>& parameters() const { return parameters_; }
    const std::vector<Layer>& layers() const { return layers_; }
    const std::vector<ClipPtr>& clips() const { return clips_; }
    int FindParameter(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;

private:
    std::string name_;
    std::vector<ParameterDef> parameters_;
    std::vector<Layer> layers_;
    std::vector<ClipPtr> clips_;
};

using ControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
