/*
 * Gathers textured triangles into one vertex array, one index array and a list of commands, each
 * naming a run of the indices. AddQuad builds four corners and goes through AddTriangles, which
 * checks the whole batch before touching the arrays, so a refused batch leaves the list as it was.
 */
#include "engine/render/overlay.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

void OverlayDrawList::AddTriangles(TextureHandle texture, std::span<const OverlayVertex> vertices,
                                   std::span<const std::uint32_t> indices, std::optional<ScissorRect> scissor) {
    if (indices.size() % 3 != 0) {
        Debug::LogError("OverlayDrawList::AddTriangles: " + std::to_string(indices.size()) + " indices are not whole triangles");
        return;
    }
    for (std::uint32_t i : indices) {
        if (i >= vertices.size()) {
            Debug::LogError("OverlayDrawList::AddTriangles: index " + std::to_string(i) + " past " +
                            std::to_string(vertices.size()) + " vertices");
            return;
        }
    }
    if (indices.empty()) return;
    // Incoming indices count from the batch's own first vertex, so they are shifted by the
    // vertices already stored: with 8 in the list, 0, 1, 2 become 8, 9, 10.
    auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    auto first = static_cast<std::uint32_t>(indices_.size());
    for (std::uint32_t i : indices) indices_.push_back(base + i);
    // Only the last command may grow, because its indices end exactly where the new ones begin;
    // joining an earlier one would also change the drawing order.
    if (!commands_.empty() && commands_.back().texture == texture && commands_.back().scissor == scissor) {
        commands_.back().indexCount += static_cast<std::uint32_t>(indices.size());
        return;
    }
    commands_.push_back({texture, first, static_cast<std::uint32_t>(indices.size()), scissor});
}

void OverlayDrawList::AddQuad(TextureHandle texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                              glm::vec4 color, std::optional<ScissorRect> scissor) {
    const OverlayVertex v[4] = {{min, uvMin, color},
                                {{max.x, min.y}, {uvMax.x, uvMin.y}, color},
                                {max, uvMax, color},
                                {{min.x, max.y}, {uvMin.x, uvMax.y}, color}};
    const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(texture, v, idx, scissor);
}

void OverlayDrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

}  // namespace engine
