/*
 * Runs a state machine per layer and poses the skeleton from it. Each Advance steps every layer:
 * it picks a transition, moves the normalized times, queues the clip's events and samples a pose,
 * blending two while a fade runs. The layer poses are then stacked on layer 0 and applied, and
 * only after that do the queued events fire. Parameter values, clip bindings and layer runs are
 * matched to the controller by index, so a new controller must rebuild them all.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_system.h"
#include "engine/anim/detail/clip_events.h"
#include "engine/anim/skeleton.h"
#include "engine/core/log.h"

namespace engine {

namespace {

const char* TypeName(ParameterType t) {
    switch (t) {
        case ParameterType::Int: return "Int";
        case ParameterType::Float: return "Float";
        case ParameterType::Bool: return "Bool";
    }
    return "?";
}

float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

// [SECTION] set-up

void Animator::SetController(ControllerPtr controller) {
    controller_ = std::move(controller);
    // Names that were wrong for the old controller may warn again for the new one.
    warned_.clear();
    ResetLayers();
}

void Animator::SetSkeleton(Skeleton* skeleton) {
    skeleton_ = skeleton;
    boundBones_ = -1;
}

// Without a controller the lists stay empty, which is what makes the layer queries return their
// empty answers. Clearing settled_ sends the next step through Settle.
void Animator::ResetLayers() {
    values_.clear();
    velocities_.clear();
    layers_.clear();
    boundBones_ = -1;
    settled_ = false;
    if (!controller_) return;
    for (const ParameterDef& p : controller_->parameters()) {
        // Bools are stored as exactly 0 or 1, so a default of 0.5 becomes 1.
        values_.push_back(p.type == ParameterType::Bool ? (p.defaultValue != 0.0f ? 1.0 : 0.0) : p.defaultValue);
        velocities_.push_back(0.0f);
    }
    for (const auto& layer : controller_->layers()) {
        LayerRun run;
        run.state = layer.defaultState;
        run.weight = layer.weight;
        layers_.push_back(std::move(run));
    }
}

// Makes sure there is something to play and that the bindings fit the skeleton. A changed bone
// count, or the -1 left by a reset, leads to a new Bind.
bool Animator::Bound() {
    if (!controller_ || layers_.empty()) return false;
    if (!skeleton_) {
        skeleton_ = &SkeletonOf(*gameObject());
        boundBones_ = -1;
    }
    if (skeleton_->boneCount() != boundBones_) Bind();
    return true;
}

// Fills bindings_ in the order of the controller's clips, since sampling uses one index for both.
// Every pose buffer is sized here to the bone count.
void Animator::Bind() {
    const Skeleton& skeleton = *skeleton_;
    size_t n = static_cast<size_t>(skeleton.boneCount());
    bindings_.clear();
    touched_.assign(n, 0);
    for (const ClipPtr& clip : controller_->clips()) {
        bindings_.push_back(clip->Bind(skeleton));
        clip->MarkChannels(bindings_.back(), touched_);
    }
    for (LayerRun& run : layers_) {
        for (Pose* p : {&run.pose, &run.scratch, &run.temp, &run.frozen}) p->Reset(n);
    }
    result_.Reset(n);
    boundBones_ = skeleton.boneCount();
}

void Animator::OnEnable() { AnimSystem::Get().Add(this); }

void Animator::OnDisable() {
    if (AnimSystem* system = AnimSystem::Find()) system->Remove(this);
}

// [SECTION] parameters

void Animator::WarnOnce(const std::string& key, const std::string& text) const {
    // The key is the parameter's name alone, so one name warns once whatever is wrong with it. The
    // list is mutable because the const getters warn too.
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Debug::LogWarning("Animator on '" + gameObject()->name + "': " + text);
}

// Returns the index shared by the definitions, values_ and velocities_, or -1 when the parameter
// can't be used. Setters then do nothing and getters return zero or false.
int Animator::ParameterFor(std::string_view name, ParameterType type) const {
    std::string key(name);
    if (!controller_) {
        WarnOnce(key, "no controller; parameter '" + key + "' is not there");
        return -1;
    }
    int index = controller_->FindParameter(name);
    if (index < 0) {
        WarnOnce(key, "no parameter '" + key + "'");
        return -1;
    }
    ParameterType actual = controller_->parameters()[index].type;
    if (actual != type) {
        WarnOnce(key, "parameter '" + key + "' is " + TypeName(actual) + ", not " + TypeName(type));
        return -1;
    }
    return index;
}

// Values are doubles so that every int is kept exactly; a float would turn 16777217 into 16777216.
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = ParameterFor(name, ParameterType::Int); i >= 0) values_[i] = value;
}

int Animator::GetInteger(std::string_view name) const {
    int i = ParameterFor(name, ParameterType::Int);
    return i >= 0 ? static_cast<int>(values_[i]) : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = ParameterFor(name, ParameterType::Bool); i >= 0) values_[i] = value ? 1.0 : 0.0;
}

bool Animator::GetBool(std::string_view name) const {
    int i = ParameterFor(name, ParameterType::Bool);
    return i >= 0 && values_[i] != 0.0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = ParameterFor(name, ParameterType::Float); i >= 0) {
        values_[i] = value;
        // A later damped call then starts from rest instead of with the speed of an earlier one.
        velocities_[i] = 0.0f;
    }
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    if (int i = ParameterFor(name, ParameterType::Float); i >= 0) {
        // The velocity is kept per parameter between calls, which is what makes the motion smooth
        // from step to step.
        values_[i] = SmoothDamp(ParameterValue(i), value, velocities_[i], dampTime, deltaTime);
    }
}

float Animator::GetFloat(std::string_view name) const {
    int i = ParameterFor(name, ParameterType::Float);
    return i >= 0 ? ParameterValue(i) : 0.0f;
}

// [SECTION] state queries and jumps

int Animator::StateFor(std::string_view state, int layer) const {
    int s = controller_ ? controller_->FindState(layer, state) : -1;
    if (s < 0) {
        Debug::LogError("Animator on '" + gameObject()->name + "': no state '" + std::string(state) + "' in layer " +
                        std::to_string(layer));
    }
    return s;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (int s = StateFor(state, layer); s >= 0) {
        Begin(layers_[layer], s, 0.0f, normalizedTime);
        // Marks the start as done, so the next step does not run Settle and transitions out of
        // this state fade as usual.
        settled_ = true;
    }
}

void Animator::CrossFade(std::string_view state, float fade, int layer) {
    if (int s = StateFor(state, layer); s >= 0) {
        // A fade of zero or less makes Begin jump at once, as Play does.
        Begin(layers_[layer], s, std::max(0.0f, fade), 0.0);
        settled_ = true;
    }
}

std::string_view Animator::currentStateName(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    return controller_->layers()[layer].states[layers_[layer].state].name;
}

float Animator::currentNormalizedTime(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0.0f;
    return static_cast<float>(layers_[layer].time);
}

bool Animator::isInTransition(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[layer].fadeLength > 0.0f;
}

float Animator::layerWeight(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers_.size()) ? layers_[layer].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        Debug::LogError("Animator on '" + gameObject()->name + "': no layer " + std::to_string(layer));
        return;
    }
    // The weight of layer 0 is stored but has no effect on the pose, as Advance takes that layer
    // whole and blends from layer 1 up.
    layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

// [SECTION] stepping

void Animator::Advance(float deltaTime) {
    float step = deltaTime * speed_;
    // The step is tested first, so an animator that is held still does not bind its skeleton.
    if (!(step > 0.0f) || !Bound()) return;
    for (int i = 0; i < static_cast<int>(layers_.size()); ++i) StepLayer(i, step);
    settled_ = true;

    // A single layer is applied straight from its own buffer, without a copy.
    const Pose* out = &layers_[0].pose;
    if (layers_.size() > 1) {
        result_ = layers_[0].pose;
        // Order matters: each layer is laid over the result of those below it. A layer with no
        // weight is left out of the pose, yet it has been stepped and its events are still sent.
        for (size_t i = 1; i < layers_.size(); ++i) {
            float w = layers_[i].weight;
            if (w <= 0.0f) continue;
            if (controller_->layers()[i].blend == LayerBlend::Additive) AddPose(result_, layers_[i].pose, w);
            else OverridePose(result_, layers_[i].pose, w);
        }
        out = &result_;
    }
    skeleton_->Apply(*out, touched_);

    // Receivers may set parameters, jump states or swap the controller; the queue is theirs to refill.
    firing_.swap(events_);
    // Each entry holds its own pointer to the clip, so the clip outlives a receiver that swaps the
    // controller.
    for (const PendingEvents& e : firing_) FireClipEvents(*e.clip, e.loop, e.from, e.to, *gameObject());
    firing_.clear();
}

// The state is chosen before time moves, so a state just entered is already advanced and sampled
// in this same step.
void Animator::StepLayer(int index, float step) {
    if (!settled_) {
        Settle(index);
    } else if (const auto* t = ChooseTransition(index)) {
        Begin(layers_[index], t->to, t->fade, 0.0);
    }
    LayerRun& run = layers_[index];
    const auto& states = controller_->layers()[index].states;
    const auto& state = states[run.state];

    double before = run.time;
    // Time counts in lengths of the state: a step of 0.1 seconds in a state of 2 seconds adds
    // 0.05. When a blend changes the length, the state keeps its phase and only its rate changes.
    run.time += step * state.speed / StateLength(index, run.state);
    // The state being faded out plays on at its own rate; a frozen pose has no state to move.
    if (run.from >= 0) run.fromTime += step * states[run.from].speed / StateLength(index, run.from);

    std::pair<int, float> clips[2];
    int count = StateClips(index, run.state, clips);
    if (count > 0) {
        // At equal weights the first clip sends the events.
        int heaviest = count == 2 && clips[1].second > clips[0].second ? clips[1].first : clips[0].first;
        const ClipPtr& clip = controller_->clips()[heaviest];
        if (!clip->events().empty()) events_.push_back({clip, state.loop, before, run.time});
    }

    if (run.fadeLength > 0.0f) {
        run.fadeElapsed += step;
        // With 0.15 of a 0.2 second fade done, a step of 0.1 ends it. Sampling below then sees
        // only the new state.
        if (run.fadeElapsed >= run.fadeLength) {
            run.fadeLength = 0.0f;
            run.from = -1;
        }
    }
    SampleLayer(index);
}

// The first step takes the state the parameters ask for at once, so an object appears in its
// authored state instead of fading into it.
void Animator::Settle(int index) {
    // Follows at most as many transitions as there are states, so states whose conditions lead
    // round in a circle can't loop for ever.
    size_t hops = controller_->layers()[index].states.size();
    for (size_t i = 0; i < hops; ++i) {
        const auto* t = ChooseTransition(index);
        if (!t) return;
        Begin(layers_[index], t->to, 0.0f, 0.0);
    }
}

// Any-state transitions come before the state's own, and within a list the first that passes wins.
// A running fade does not hold a new transition back.
const AnimatorController::Transition* Animator::ChooseTransition(int index) const {
    const auto& layer = controller_->layers()[index];
    const LayerRun& run = layers_[index];
    auto passes = [&](const AnimatorController::Transition& t) {
        // The time is unwrapped, so an exit time of 0.9 is also met at 1.3, in the second loop. A
        // negative exit time means there is none.
        if (t.exitTime >= 0.0f && run.time < t.exitTime) return false;
        // With no conditions this is true, so the exit time alone decides.
        return std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return Holds(c); });
    };
    for (const auto& t : layer.anyState) {
        // Skipping the current state keeps a condition that stays true from restarting it on every
        // step.
        if (t.to != run.state && passes(t)) return &t;
    }
    for (const auto& t : layer.states[run.state].transitions) {
        if (passes(t)) return &t;
    }
    return nullptr;
}

bool Animator::Holds(const AnimatorController::Condition& c) const {
    double v = values_[c.parameter];
    switch (c.op) {
        case ConditionOp::Equals: return v == c.threshold;
        case ConditionOp::NotEqual: return v != c.threshold;
        case ConditionOp::Greater: return v > c.threshold;
        case ConditionOp::Less: return v < c.threshold;
        case ConditionOp::IsTrue: return v != 0.0;
        case ConditionOp::IsFalse: return v == 0.0;
    }
    return false;
}

// Starts a state in one of three ways: at once, fading from the state that was playing, or fading
// from a frozen pose when another fade was still running.
void Animator::Begin(LayerRun& run, int state, float fade, double time) {
    if (fade > 0.0f) {
        if (run.fadeLength > 0.0f) {
            // A fade cut short: fade on from the pose it had reached.
            run.frozen = run.pose;
            // With no source state, SampleLayer takes the frozen pose instead.
            run.from = -1;
        } else {
            run.from = run.state;
            run.fromTime = run.time;
        }
        run.fadeElapsed = 0.0f;
        run.fadeLength = fade;
    } else {
        run.from = -1;
        run.fadeLength = 0.0f;
    }
    // Set last, because the fade above still needs the old state and time.
    run.state = state;
    run.time = time;
}

// [SECTION] sampling

int Animator::StateClips(int layer, int state, std::pair<int, float> out[2]) const {
    const auto& s = controller_->layers()[layer].states[state];
    if (s.blend.empty()) {
        if (s.clip < 0) return 0;
        out[0] = {s.clip, 1.0f};
        return 1;
    }
    float v = ParameterValue(s.blendParameter);
    const auto& points = s.blend;
    // These two checks hold the parameter to the ends of the range. They also leave it below the
    // last point, which is what stops the search further down. The points must be in ascending
    // order.
    if (v <= points.front().first || points.size() == 1) {
        out[0] = {points.front().second, 1.0f};
        return 1;
    }
    if (v >= points.back().first) {
        out[0] = {points.back().second, 1.0f};
        return 1;
    }
    size_t i = 0;
    while (v >= points[i + 1].first) ++i;
    // With points at 0, 2 and 6, a value of 3 lies between the last two: the span is 4 and f is
    // 0.25, so the weights are 0.75 and 0.25.
    float span = points[i + 1].first - points[i].first;
    float f = span > 0.0f ? (v - points[i].first) / span : 1.0f;
    out[0] = {points[i].second, 1.0f - f};
    out[1] = {points[i + 1].second, f};
    return 2;
}

// A blend is as long as its clips by weight: 1 second at 0.75 and 2 seconds at 0.25 make 1.25. A
// state without clips counts as 1 second, so its time still runs and can reach an exit time. The
// lower bound keeps StepLayer from dividing by zero.
double Animator::StateLength(int layer, int state) const {
    std::pair<int, float> clips[2];
    int count = StateClips(layer, state, clips);
    if (count == 0) return 1.0;
    double length = 0.0;
    for (int i = 0; i < count; ++i) length += clips[i].second * controller_->clips()[clips[i].first]->length();
    return std::max<double>(length, AnimationClip::kMinLength);
}

void Animator::SampleState(int layer, int state, double time, Pose& out, Pose& temp) const {
    // Reset comes first, so a state without clips still gives a defined pose.
    out.Reset(touched_.size());
    std::pair<int, float> clips[2];
    int count = StateClips(layer, state, clips);
    if (count == 0) return;
    bool loop = controller_->layers()[layer].states[state].loop;
    // A looping time of 2.25 becomes 0.25, while a non-looping 1.4 holds the end at 1. Both clips
    // of a blend are sampled at this same fraction, which keeps their cycles in step.
    float u = static_cast<float>(loop ? time - std::floor(time) : std::clamp(time, 0.0, 1.0));
    const auto& all = controller_->clips();
    all[clips[0].first]->SampleAt(u, bindings_[clips[0].first], out);
    if (count == 2) {
        temp.Reset(touched_.size());
        all[clips[1].first]->SampleAt(u, bindings_[clips[1].first], temp);
        BlendPose(out, temp, clips[1].second);
    }
}

void Animator::SampleLayer(int index) {
    LayerRun& run = layers_[index];
    // Returning here also keeps the division below away from a zero fade length.
    if (run.fadeLength <= 0.0f) {
        SampleState(index, run.state, run.time, run.pose, run.temp);
        return;
    }
    if (run.from >= 0) SampleState(index, run.from, run.fromTime, run.pose, run.temp);
    else run.pose = run.frozen;
    // The new state needs a buffer of its own, as run.pose already holds the side being faded out.
    // The blend ends up in run.pose, where Begin finds it if this fade is cut short.
    SampleState(index, run.state, run.time, run.scratch, run.temp);
    BlendPose(run.pose, run.scratch, SmoothStep(run.fadeElapsed / run.fadeLength));
}

}  // namespace engine
