/*
 * Plays one named clip at a time on a skeleton. Play only marks a state as playing; the work
 * happens in Advance, which moves the time, samples the clip into a pose, applies it and then
 * fires the clip's events. Clips are bound to the skeleton lazily: a change of clips or skeleton
 * sets boundBones_ to -1, and the next Advance that has a playing clip binds again.
 */
#include "engine/anim/animation.h"

#include "engine/anim/anim_system.h"
#include "engine/anim/detail/clip_events.h"
#include "engine/anim/skeleton.h"
#include "engine/core/log.h"

namespace engine {

void Animation::AddClip(ClipPtr clip, std::string name) {
    if (!clip) {
        Debug::LogError("Animation on '" + gameObject()->name + "': AddClip without a clip");
        return;
    }
    if (name.empty()) name = clip->name();
    AnimationState* state = Find(name);
    // A replaced clip reuses its slot, so pointers to the state stay good, but its time, speed and
    // playing flag go back to their defaults.
    if (!state) state = &states_.emplace_back();
    *state = AnimationState{};
    state->name_ = std::move(name);
    state->clip_ = std::move(clip);
    boundBones_ = -1;
}

AnimationState* Animation::Find(std::string_view name) {
    for (AnimationState& s : states_) {
        if (s.name_ == name) return &s;
    }
    return nullptr;
}

const AnimationState* Animation::Find(std::string_view name) const {
    for (const AnimationState& s : states_) {
        if (s.name_ == name) return &s;
    }
    return nullptr;
}

AnimationState* Animation::State(std::string_view name) {
    AnimationState* s = Find(name);
    if (!s) Debug::LogError("Animation on '" + gameObject()->name + "': no clip '" + std::string(name) + "'");
    return s;
}

// The target's own time is left alone. The other playing clips are rewound as they stop, so at
// most one state plays at a time.
bool Animation::Play(std::string_view name) {
    AnimationState* target = State(name);
    if (!target) return false;
    for (AnimationState& s : states_) {
        if (&s != target && s.playing_) StopState(s);
    }
    target->playing_ = true;
    return true;
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = State(name)) s->time_ = 0.0;
}

void Animation::StopState(AnimationState& state) {
    state.playing_ = false;
    state.time_ = 0.0;
}

void Animation::Stop() {
    for (AnimationState& s : states_) StopState(s);
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = State(name)) StopState(*s);
}

bool Animation::isPlaying() const {
    for (const AnimationState& s : states_) {
        if (s.playing_) return true;
    }
    return false;
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* s = Find(name);
    return s && s->playing_;
}

void Animation::SetSkeleton(Skeleton* skeleton) {
    skeleton_ = skeleton;
    boundBones_ = -1;
}

void Animation::OnEnable() { AnimSystem::Get().Add(this); }

void Animation::OnDisable() {
    // Find, unlike Get, does not create a system and copes with an engine that is already gone.
    if (AnimSystem* system = AnimSystem::Find()) system->Remove(this);
}

// Collects in touched_ the channels of all clips, not just the playing one, so Apply covers the
// same bones whichever clip runs.
void Animation::Bind() {
    if (!skeleton_) skeleton_ = &SkeletonOf(*gameObject());
    size_t n = static_cast<size_t>(skeleton_->boneCount());
    touched_.assign(n, 0);
    for (AnimationState& s : states_) {
        s.binding_ = s.clip_->Bind(*skeleton_);
        s.clip_->MarkChannels(s.binding_, touched_);
    }
    pose_.Reset(n);
    boundBones_ = skeleton_->boneCount();
}

void Animation::Advance(float deltaTime) {
    // Written as a negation so that a NaN step is turned away too.
    if (!(deltaTime > 0.0f)) return;
    AnimationState* playing = nullptr;
    for (AnimationState& s : states_) {
        if (s.playing_) playing = &s;
    }
    if (!playing) return;
    if (!skeleton_ || skeleton_->boneCount() != boundBones_) Bind();

    AnimationState& s = *playing;
    ClipPtr clip = s.clip_;  // kept alive for the events below, whatever their receivers do
    double before = s.time_ / clip->length();
    s.time_ += static_cast<double>(deltaTime) * s.speed_;
    double after = s.time_ / clip->length();
    // For a clip of 2 seconds at time 1.9, a step of 0.2 goes from 0.95 to 1.05. Without looping
    // it has ended, and the pose is sampled at exactly 2 seconds.
    bool ended = !clip->loop() && after >= 1.0;

    pose_.Reset(touched_.size());
    clip->Sample(ended ? clip->length() : s.time_, s.binding_, pose_);
    skeleton_->Apply(pose_, touched_);
    // Stopped before the events fire, so a receiver that plays the clip again is not undone here.
    if (ended) StopState(s);
    FireClipEvents(*clip, clip->loop(), before, after, *gameObject());
}

}  // namespace engine
