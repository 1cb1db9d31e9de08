// A procedural clip: a function of time that produces a pose, made of tracks (one curve driving
// one bone's rotation or position offset), with a length, a loop flag and animation events.
//
// A walk cycle in a few lines:
//
//   auto walk = ClipBuilder("Rex_Walk", 1.1f, true)
//       .Swing("Thigh_L", {28, 0, 0})              // degrees about X, one swing per cycle
//       .Swing("Thigh_R", {28, 0, 0}, 0.5f)        // half a cycle later
//       .Swing("Shin_L", {18, 0, 0}, 0.15f)
//       .Swing("Shin_R", {18, 0, 0}, 0.65f)
//       .Bob("Pelvis", {0, 0.06f, 0}, 0.25f, 2)    // two bobs per cycle, scene units
//       .Swing("Tail_1", {0, 8, 0}, 0.1f)
//       .Build();
//
// and an attack that calls its owner by name:
//
//   auto bite = ClipBuilder("Rex_Attack", 0.9f, true)
//       .Rotate("Neck", {{0, {0, 0, 0}}, {0.35f, {-20, 0, 0}}, {0.55f, {25, 0, 0}, Ease::OutBack}, {1, {0, 0, 0}}})
//       .Rotate("Jaw", {{0, {0, 0, 0}}, {0.4f, {35, 0, 0}}, {0.6f, {0, 0, 0}, Ease::OutQuad}})
//       .Event(0.55f, "SetTime")
//       .Build();
//
// Tracks on the same bone and channel add up (rotations compose in track order), so a layer of
// breathing or a flinch is one more track, or a whole clip Layered in with a weight.
// Clips are immutable once built and shared by every animator that plays them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/curves.h"
#include "engine/anim/pose.h"
#include "engine/core/message.h"

namespace engine {

class Skeleton;

enum class Channel : std::uint8_t { Rotation, Position };

// A bone by name (looked up in the skeleton when bound) or by index in the skeleton.
struct BoneRef {
    std::string name;
    int index = -1;
    BoneRef(const char* n) : name(n) {}
    BoneRef(std::string n) : name(std::move(n)) {}
    BoneRef(int i) : index(i) {}
};

struct Track {
    BoneRef bone;
    Channel channel;
    Curve curve;
};

// A call of `method` (with `arg`) on the components of the animated object when the clip's
// normalized time passes `normalizedTime`: once per loop for a looping clip, once for another.
struct AnimationEvent {
    float normalizedTime;  // [Limit: 0..1]
    std::string method;
    MessageArg arg;
};

// The bone index in one skeleton of each track of one clip; -1 for a track left out.
struct ClipBinding {
    std::vector<int> bones;
};

struct ClipDef {
    std::string name{};
    float length = 1.0f;  // seconds
    bool loop = true;
    std::vector<Track> tracks{};
    std::vector<AnimationEvent> events{};
};

class AnimationClip {
public:
    // Checks the definition: a length under kMinLength, keys out of time order, key or event
    // times outside 0..1 are error lines naming the clip, and are mended (raised, sorted, clamped).
    explicit AnimationClip(ClipDef def);

    const std::string& name() const { return def_.name; }
    float length() const { return def_.length; }  // seconds [Limit: >= kMinLength]
    bool loop() const { return def_.loop; }
    const std::vector<Track>& tracks() const { return def_.tracks; }
    const std::vector<AnimationEvent>& events() const { return def_.events; }

    // Resolves the tracks' bones in `skeleton`. A bone it lacks is a warning (once per clip and
    // bone) naming clip, bone and object; that track is left out.
    ClipBinding Bind(const Skeleton& skeleton) const;
    // Adds this clip's offsets at `time` seconds (wrapped if looping, else held at the ends) to
    // `pose`, which has the skeleton's size.
    void Sample(double time, const ClipBinding& binding, Pose& pose) const;
    // The same at normalized time u, taken as it is [Limit: 0..1].
    void SampleAt(float u, const ClipBinding& binding, Pose& pose) const;
    // ORs into `mask` (one byte per bone) the channels that the bound tracks write.
    void MarkChannels(const ClipBinding& binding, std::vector<std::uint8_t>& mask) const;

    static constexpr float kMinLength = 0.01f;

private:
    ClipDef def_;
    mutable std::vector<std::string> missingReported_;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

// Builds a clip; every method returns the builder. Times are normalized clip time unless said.
class ClipBuilder {
public:
    // `length` in seconds.
    ClipBuilder(std::string name, float length, bool loop);

    ClipBuilder& Add(BoneRef bone, Channel channel, Curve curve);
    // A rotation oscillating by `degrees` (euler amplitude), `cycles` times per clip length.
    ClipBuilder& Swing(BoneRef bone, glm::vec3 degrees, float phase = 0.0f, float cycles = 1.0f,
                       glm::vec3 offsetDegrees = glm::vec3(0.0f));
    // A position oscillating by `amplitude` scene units.
    ClipBuilder& Bob(BoneRef bone, glm::vec3 amplitude, float phase = 0.0f, float cycles = 1.0f,
                     glm::vec3 offset = glm::vec3(0.0f));
    // Keyframed rotation (euler degrees) and position (scene units) offsets.
    ClipBuilder& Rotate(BoneRef bone, Keyframes keys);
    ClipBuilder& Move(BoneRef bone, Keyframes keys);
    // A constant offset (a held posture: a lowered head, a raised tail).
    ClipBuilder& Hold(BoneRef bone, Channel channel, glm::vec3 value);
    // Every track of `other`, values scaled by weight, run over this clip's length.
    ClipBuilder& Layer(const AnimationClip& other, float weight = 1.0f);
    ClipBuilder& Event(float normalizedTime, std::string method, MessageArg arg = {});

    // The clip as written so far (checked as AnimationClip's constructor says); the builder can
    // go on to make variants.
    ClipPtr Build() const;

private:
    ClipDef def_;
};

}  // namespace engine
