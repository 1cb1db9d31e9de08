/*
 * Turns an animation controller written with names into one that refers to states, parameters and
 * clips by index. Create takes over the parameters first, then hands the layers to one Compiler,
 * which compiles a layer's states and after them the transitions that point at those states. The
 * Compiler gathers the clips of all layers in one list, which Create moves into the controller at
 * the end. A faulty item is logged and left out while the rest still compiles, so Create returns a
 * controller even when no layer is left.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

// Reads layer.states as it stands at the call, so the states must be filled in first; the third
// state gets the condition parameter == 2. The transitions go by name, so a duplicate state that
// is later left out shifts no numbers: of A, A, B, value 2 still selects B and value 1 selects the
// first A.
void SelectStateByInt(LayerDef& layer, const std::string& parameter, float fade) {
    for (size_t i = 0; i < layer.states.size(); ++i) {
        layer.transitions.push_back(
            {"", layer.states[i].name, {{parameter, ConditionOp::Equals, static_cast<float>(i)}}, fade});
    }
}

namespace {

// Compiles one definition; every fault goes to the log with the controller's and layer's names.
class Compiler {
public:
    explicit Compiler(const AnimatorController& controller)
        : controller_(controller), parameters_(controller.parameters()) {}

    std::vector<ClipPtr> clips;

    // Returns false only for a layer without states. The layer's name is stored first because
    // Error puts it in each message.
    bool CompileLayer(const LayerDef& def, AnimatorController::Layer& out) {
        layer_ = def.name;
        out.name = def.name;
        out.blend = def.blend;
        out.weight = std::clamp(def.weight, 0.0f, 1.0f);
        for (const StateDef& s : def.states) {
            if (IndexOf(out.states, s.name) >= 0) {
                Error("a second state named '" + s.name + "' is left out");
                continue;
            }
            out.states.push_back(CompileState(s));
        }
        if (out.states.empty()) {
            Error("the layer has no states and is left out");
            return false;
        }
        out.defaultState = def.defaultState.empty() ? 0 : IndexOf(out.states, def.defaultState);
        if (out.defaultState < 0) {
            Error("default state '" + def.defaultState + "' does not exist; the first state is the default");
            out.defaultState = 0;
        }
        // Runs last: transitions are stored as indices into out.states, which must be complete by
        // now.
        for (const TransitionDef& t : def.transitions) CompileTransition(t, out);
        return true;
    }

private:
    static int IndexOf(const std::vector<AnimatorController::State>& states, std::string_view name) {
        for (size_t i = 0; i < states.size(); ++i) {
            if (states[i].name == name) return static_cast<int>(i);
        }
        return -1;
    }

    int Parameter(std::string_view name) const { return controller_.FindParameter(name); }

    // Compares pointers, not contents, so a clip shared by several states or layers takes one
    // slot. The list only grows, which keeps the indices handed out earlier valid.
    int ClipIndex(const ClipPtr& clip) {
        auto found = std::find(clips.begin(), clips.end(), clip);
        if (found != clips.end()) return static_cast<int>(found - clips.begin());
        clips.push_back(clip);
        return static_cast<int>(clips.size()) - 1;
    }

    AnimatorController::State CompileState(const StateDef& s) {
        AnimatorController::State out;
        out.name = s.name;
        // The order of the arguments matters: a NaN speed also becomes 0.
        out.speed = std::max(0.0f, s.speed);
        if (s.clip) out.clip = ClipIndex(s.clip);
        if (!s.blend.empty()) {
            int p = Parameter(s.blendParameter);
            if (p < 0 || parameters_[p].type == ParameterType::Bool) {
                Error("state '" + s.name + "' blends by '" + s.blendParameter +
                      "', which is no Float or Int parameter; the blend is left out");
            } else {
                out.blendParameter = p;
                for (const BlendPoint& b : s.blend) {
                    if (b.clip) out.blend.emplace_back(b.threshold, ClipIndex(b.clip));
                }
                // State::blend is declared as ascending; points with equal thresholds keep the
                // order they were written in.
                std::stable_sort(out.blend.begin(), out.blend.end(),
                                 [](const auto& a, const auto& b) { return a.first < b.first; });
            }
        }
        // Comes after the sort, so the first clip is the one at the lowest threshold. The loop
        // flag is the state's own if set, else that clip's, else true for a state with no clip at
        // all.
        const AnimationClip* first = out.blend.empty() ? (s.clip ? s.clip.get() : nullptr) : clips[out.blend[0].second].get();
        out.loop = s.loop.value_or(first ? first->loop() : true);
        return out;
    }

    bool CompileCondition(const ConditionDef& c, const std::string& label, AnimatorController::Condition& out) {
        int p = Parameter(c.parameter);
        if (p < 0) {
            Error(label + ": no parameter '" + c.parameter + "'; the transition is left out");
            return false;
        }
        ParameterType type = parameters_[p].type;
        bool fits = false;
        switch (c.op) {
            case ConditionOp::Equals:
            case ConditionOp::NotEqual: fits = type == ParameterType::Int; break;
            case ConditionOp::Greater:
            case ConditionOp::Less: fits = type != ParameterType::Bool; break;
            case ConditionOp::IsTrue:
            case ConditionOp::IsFalse: fits = type == ParameterType::Bool; break;
        }
        if (!fits) {
            Error(label + ": the condition on '" + c.parameter + "' does not fit its type; the transition is left out");
            return false;
        }
        out = {p, c.op, c.threshold};
        return true;
    }

    // One bad condition drops the whole transition: without that condition it could be taken more
    // often than written. It is built in a local, so an early return leaves the layer untouched.
    void CompileTransition(const TransitionDef& t, AnimatorController::Layer& layer) {
        std::string label = "transition " + (t.from.empty() ? std::string("(any)") : "'" + t.from + "'") + " -> '" + t.to + "'";
        AnimatorController::Transition out;
        out.to = IndexOf(layer.states, t.to);
        int from = t.from.empty() ? -1 : IndexOf(layer.states, t.from);
        // A from of -1 stands for both an empty and an unknown name, so t.from itself tells the
        // two apart. Past this check, a negative from can only mean any state.
        if (out.to < 0 || (!t.from.empty() && from < 0)) {
            Error(label + ": no such state; the transition is left out");
            return;
        }
        for (const ConditionDef& c : t.conditions) {
            AnimatorController::Condition compiled;
            if (!CompileCondition(c, label, compiled)) return;
            out.conditions.push_back(compiled);
        }
        out.fade = std::max(0.0f, t.fade);
        out.exitTime = t.exitTime;
        if (from < 0) layer.anyState.push_back(std::move(out));
        else layer.states[from].transitions.push_back(std::move(out));
    }

    void Error(const std::string& text) const {
        Debug::LogError("AnimatorController '" + controller_.name() + "', layer '" + layer_ + "': " + text);
    }

    const AnimatorController& controller_;
    const std::vector<ParameterDef>& parameters_;
    std::string layer_;
};

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Create(AnimatorControllerDef def) {
    auto made = std::make_shared<AnimatorController>();
    made->name_ = def.name;
    for (ParameterDef& p : def.parameters) {
        if (made->FindParameter(p.name) >= 0) {
            Debug::LogError("AnimatorController '" + def.name + "': a second parameter named '" + p.name +
                            "' is left out");
            continue;
        }
        made->parameters_.push_back(std::move(p));
    }
    // Needs the finished parameter list, since blends and conditions are resolved against it.
    Compiler compiler(*made);
    for (const LayerDef& l : def.layers) {
        Layer layer;
        if (compiler.CompileLayer(l, layer)) made->layers_.push_back(std::move(layer));
    }
    if (made->layers_.empty()) {
        Debug::LogError("AnimatorController '" + def.name + "' has no usable layer; it animates nothing");
    }
    made->clips_ = std::move(compiler.clips);
    return made;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The layer index counts compiled layers: if the first of three definitions was left out, the
// second one is layer 0. An index out of range gives -1, like an unknown name.
int AnimatorController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
    const auto& states = layers_[layer].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
