// The shadow map's casters split by whether they have stood still. The sun does not move, so
// the depth of what stands still is drawn once into a kept map, and only what moves (skinned
// meshes, anything whose pose changed lately) is drawn each frame over a copy of it.
//
// The kept map covers every direction the camera may turn to, around an anchor that follows
// the camera only once it has moved a step away; it is drawn again when the anchor moves, the
// map's size or the sun changes, or the still set changes (a caster moved, came or went, or
// changed its mesh).
#pragma once

#include <cstdint>
#include <unordered_map>

#include <glm/glm.hpp>

namespace engine {
class Renderer;
struct DrawItem;
}  // namespace engine

namespace engine::detail {

class StillCasters {
public:
    static constexpr int kStillFrames = 4;     // unmoved this many frames: still
    static constexpr float kAnchorStep = 4.0f;  // scene units the camera may move before the map follows

    // Starts a frame's sorting: moves the anchor if `eye` is a step away from it.
    void BeginFrame(glm::vec3 eye);
    glm::vec3 anchor() const { return anchor_; }
    // Whether `r` (a shadow caster this frame) has kept its pose for kStillFrames frames; one
    // not seen last frame counts as still until it moves. Skinned renderers are never still.
    bool IsStill(const Renderer& r);
    // Folds a still caster's drawn item into this frame's set.
    void AddStill(const DrawItem& item);
    // Ends the frame: true when the kept map no longer matches (the still set, the anchor,
    // or `mapKey`, which names the map's size, reach and the sun, changed).
    bool EndFrame(std::uint64_t mapKey);

private:
    struct Pose {
        unsigned version = 0;
        std::uint64_t sinceFrame = 0;  // frame from which the pose held
        std::uint64_t seenFrame = 0;
    };
    std::unordered_map<const Renderer*, Pose> poses_;
    std::uint64_t frame_ = kStillFrames;
    glm::vec3 anchor_{0.0f};
    bool anchored_ = false;
    std::uint64_t signature_ = 0, keptSignature_ = 0;
    bool kept_ = false;
};

}  // namespace engine::detail
