// The clip player: named clips played one at a time on the skeleton of its object, each with a
// state that game code reads and writes (length, time, normalized time, speed).
//
// Play(name) plays a clip from its state's current time: 0 for a clip never played or stopped,
// or wherever SetTime / SetNormalizedTime put it (a reload resumed part-way). A clip already
// playing carries on; Rewind it to start over. Playing one clip stops the others. A clip that
// does not loop stops at its end, its last pose held and its time back at 0. Stop() leaves the
// pose where it is. Time runs on game time; nothing moves while the time scale is 0.
// Animation events of the playing clip go to this object's components by method name.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/anim/pose.h"
#include "engine/core/component.h"

namespace engine {

class Skeleton;

class AnimationState {
public:
    const std::string& name() const { return name_; }
    const AnimationClip& clip() const { return *clip_; }
    float length() const { return clip_->length(); }  // seconds
    // Seconds from the clip's start; unwrapped for a looping clip (2.5 lengths in: 2.5 x length).
    float time() const { return static_cast<float>(time_); }
    void SetTime(float seconds) { time_ = seconds; }
    float normalizedTime() const { return static_cast<float>(time_ / clip_->length()); }
    void SetNormalizedTime(float value) { time_ = static_cast<double>(value) * clip_->length(); }
    float speed() const { return speed_; }
    void SetSpeed(float value) { speed_ = value > 0.0f ? value : 0.0f; }  // [Limit: >= 0]
    bool isPlaying() const { return playing_; }

private:
    friend class Animation;
    std::string name_;
    ClipPtr clip_;
    ClipBinding binding_;
    double time_ = 0.0;
    float speed_ = 1.0f;
    bool playing_ = false;
};

class Animation : public Component {
public:
    // Adds a clip under `name` (default: the clip's own name); a clip of the same name is replaced.
    void AddClip(ClipPtr clip, std::string name = {});
    int clipCount() const { return static_cast<int>(states_.size()); }
    // The clip's state, or null (and an error line) when there is no clip of that name. The
    // pointer lives as long as this component.
    AnimationState* State(std::string_view name);

    // False (and an error line) when there is no clip of that name.
    bool Play(std::string_view name);
    void Rewind(std::string_view name);
    void Stop();                       // every clip, times back to 0
    void Stop(std::string_view name);  // that clip
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;

    // The skeleton to pose; default: the one on this object (made from its descendants if none).
    void SetSkeleton(Skeleton* skeleton);

    // One step of `deltaTime` seconds of game time; the animation system calls it.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    AnimationState* Find(std::string_view name);
    const AnimationState* Find(std::string_view name) const;
    void Bind();
    void StopState(AnimationState& state);

    std::deque<AnimationState> states_;  // a deque, so states keep their address as clips are added
    Ref<Skeleton> skeleton_;
    int boundBones_ = -1;
    std::vector<std::uint8_t> touched_;
    Pose pose_;
};

}  // namespace engine
