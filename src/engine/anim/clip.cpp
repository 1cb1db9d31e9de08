/*
 * Builds clips from tracks and events, and adds their offsets to poses. ClipBuilder collects a
 * ClipDef, and Build hands a copy of it to AnimationClip, whose constructor mends a short length
 * and misplaced keys and events before anything is sampled. Bind then turns the tracks' bones into
 * indices of one skeleton; its list runs parallel to the tracks, so it belongs to that clip and
 * that skeleton. Sample turns seconds into normalized time and leaves the rest to SampleAt.
 */
#include "engine/anim/clip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// The index wins over the name, as in Bind. The label also serves as the key in missingReported_,
// and the quotes keep a bone named #3 apart from index 3.
std::string BoneLabel(const BoneRef& bone) {
    return bone.index >= 0 ? std::string("#").append(std::to_string(bone.index)) : "'" + bone.name + "'";
}

// Only keyframes have times to check, and EvaluateKeys needs them ascending for its binary search.
// Clamping comes before the order test, so keys at 1.2 and 1.1 both land on 1 and count as sorted.
void CheckKeys(const std::string& clip, Track& track) {
    auto* keys = std::get_if<Keyframes>(&track.curve);
    if (!keys) return;
    bool outside = false;
    for (Key& k : *keys) {
        outside |= k.time < 0.0f || k.time > 1.0f;
        k.time = std::clamp(k.time, 0.0f, 1.0f);
    }
    auto earlier = [](const Key& a, const Key& b) { return a.time < b.time; };
    if (!std::is_sorted(keys->begin(), keys->end(), earlier)) {
        Debug::LogError("AnimationClip '" + clip + "': keys of bone " + BoneLabel(track.bone) +
                        " are not in time order; sorted");
        std::stable_sort(keys->begin(), keys->end(), earlier);
    }
    if (outside) {
        Debug::LogError("AnimationClip '" + clip + "': a key of bone " + BoneLabel(track.bone) +
                        " lies outside normalized time 0..1; clamped");
    }
}

// EulerToQuat (Y * X * Z) without the turns about axes left at zero: most tracks swing about one.
glm::quat EulerOffset(glm::vec3 degrees) {
    // Starts as no turn at all. Each factor is multiplied on the right, so a vector is turned
    // about Z first, then X, then Y.
    glm::quat q{1.0f, 0.0f, 0.0f, 0.0f};
    if (degrees.y != 0.0f) q = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0));
    if (degrees.x != 0.0f) q = q * glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
    if (degrees.z != 0.0f) q = q * glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
    return q;
}

}  // namespace

AnimationClip::AnimationClip(ClipDef def) : def_(std::move(def)) {
    // The negated test also catches a NaN length. Sample divides by the length, so it must not be
    // zero.
    if (!(def_.length >= kMinLength)) {
        Debug::LogError("AnimationClip '" + def_.name + "': length " + std::to_string(def_.length) + " s is under " +
                        std::to_string(kMinLength) + " s; using " + std::to_string(kMinLength));
        def_.length = kMinLength;
    }
    for (Track& t : def_.tracks) CheckKeys(def_.name, t);
    for (AnimationEvent& e : def_.events) {
        if (e.normalizedTime < 0.0f || e.normalizedTime > 1.0f) {
            Debug::LogError("AnimationClip '" + def_.name + "': event '" + e.method + "' at normalized time " +
                            std::to_string(e.normalizedTime) + " lies outside 0..1; clamped");
            e.normalizedTime = std::clamp(e.normalizedTime, 0.0f, 1.0f);
        }
    }
    std::stable_sort(def_.events.begin(), def_.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.normalizedTime < b.normalizedTime; });
}

ClipBinding AnimationClip::Bind(const Skeleton& skeleton) const {
    ClipBinding b;
    b.bones.reserve(def_.tracks.size());
    for (const Track& t : def_.tracks) {
        int index = t.bone.index >= 0 ? (t.bone.index < skeleton.boneCount() ? t.bone.index : -1)
                                      : skeleton.FindBone(t.bone.name);
        std::string label = BoneLabel(t.bone);
        if (index < 0 && std::find(missingReported_.begin(), missingReported_.end(), label) == missingReported_.end()) {
            // Once per clip and bone: a herd of one species would repeat it for every member.
            missingReported_.push_back(label);
            Debug::LogWarning("AnimationClip '" + def_.name + "': no bone " + label + " in the skeleton of '" +
                              skeleton.gameObject()->name + "'; its track is left out");
        }
        // Missing bones are pushed too, as -1: skipping one would shift the later entries against
        // their tracks.
        b.bones.push_back(index);
    }
    return b;
}

void AnimationClip::Sample(double time, const ClipBinding& binding, Pose& pose) const {
    // Dividing and wrapping in double keeps the fraction exact enough after a long running time.
    // With length 2, time 5 gives u = 2.5: a looping clip samples 0.5, another holds 1. Time -0.5
    // wraps to 0.75.
    double u = time / def_.length;
    SampleAt(static_cast<float>(def_.loop ? u - std::floor(u) : std::clamp(u, 0.0, 1.0)), binding, pose);
}

void AnimationClip::SampleAt(float at, const ClipBinding& binding, Pose& pose) const {
    size_t n = std::min(def_.tracks.size(), binding.bones.size());
    for (size_t i = 0; i < n; ++i) {
        int b = binding.bones[i];
        if (b < 0 || static_cast<size_t>(b) >= pose.size()) continue;
        const Track& track = def_.tracks[i];
        if (track.channel == Channel::Rotation) {
            const auto* turn = std::get_if<RotationFunction>(&track.curve);
            // Multiplying on the right adds the turn in the frame left by earlier tracks, so track
            // order matters. A rotation function's quaternion is used as it is; other curves, and
            // an empty rotation function, go through Evaluate as Euler degrees.
            pose.rotation[b] = pose.rotation[b] * (turn && *turn ? (*turn)(at) : EulerOffset(Evaluate(track.curve, at)));
            pose.channels[b] |= kRotationChannel;
        } else {
            pose.position[b] += Evaluate(track.curve, at);
            pose.channels[b] |= kPositionChannel;
        }
    }
}

// Applies the same bone tests as SampleAt but evaluates no curve, so a channel is marked even
// where its offset is zero.
void AnimationClip::MarkChannels(const ClipBinding& binding, std::vector<std::uint8_t>& mask) const {
    size_t n = std::min(def_.tracks.size(), binding.bones.size());
    for (size_t i = 0; i < n; ++i) {
        int b = binding.bones[i];
        if (b < 0 || static_cast<size_t>(b) >= mask.size()) continue;
        mask[b] |= def_.tracks[i].channel == Channel::Rotation ? kRotationChannel : kPositionChannel;
    }
}

// [SECTION] builder

ClipBuilder::ClipBuilder(std::string name, float length, bool loop) : def_{std::move(name), length, loop} {}

ClipBuilder& ClipBuilder::Add(BoneRef bone, Channel channel, Curve curve) {
    def_.tracks.push_back({std::move(bone), channel, std::move(curve)});
    return *this;
}

ClipBuilder& ClipBuilder::Swing(BoneRef bone, glm::vec3 degrees, float phase, float cycles, glm::vec3 offsetDegrees) {
    return Add(std::move(bone), Channel::Rotation, Oscillator{degrees, phase, cycles, offsetDegrees});
}

ClipBuilder& ClipBuilder::Bob(BoneRef bone, glm::vec3 amplitude, float phase, float cycles, glm::vec3 offset) {
    return Add(std::move(bone), Channel::Position, Oscillator{amplitude, phase, cycles, offset});
}

ClipBuilder& ClipBuilder::Rotate(BoneRef bone, Keyframes keys) {
    return Add(std::move(bone), Channel::Rotation, std::move(keys));
}

ClipBuilder& ClipBuilder::Move(BoneRef bone, Keyframes keys) {
    return Add(std::move(bone), Channel::Position, std::move(keys));
}

// With zero amplitude the sine drops out and the offset alone remains at every time.
ClipBuilder& ClipBuilder::Hold(BoneRef bone, Channel channel, glm::vec3 value) {
    return Add(std::move(bone), channel, Oscillator{glm::vec3(0.0f), 0.0f, 0.0f, value});
}

// Copies tracks only: the events, length and loop flag of other are not taken over. A 2 s clip
// layered into a 1 s clip runs twice as fast.
ClipBuilder& ClipBuilder::Layer(const AnimationClip& other, float weight) {
    for (const Track& t : other.tracks()) Add(t.bone, t.channel, ScaleCurve(t.curve, weight));
    return *this;
}

ClipBuilder& ClipBuilder::Event(float normalizedTime, std::string method, MessageArg arg) {
    def_.events.push_back({normalizedTime, std::move(method), std::move(arg)});
    return *this;
}

// Copies def_, so later calls on the builder do not change a clip already built.
ClipPtr ClipBuilder::Build() const { return std::make_shared<const AnimationClip>(def_); }

}  // namespace engine
