// The layout both outdoor scenes share, in the level files' coordinates: the playable area,
// the ridge of the sniper posts, the valley and the assault arenas, and where props must not go.
#pragma once

#include <functional>

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace content {

inline constexpr glm::vec2 kWorldMin{-250.0f, -240.0f};  // x, z
inline constexpr glm::vec2 kWorldMax{250.0f, 300.0f};
inline constexpr float kTerrainSpacing = 2.0f;  // scene units between height samples
inline constexpr float kDetailReach = 95.0f;     // small detail grows this near a player position

// The ground's shape; each scene picks its own character with these.
struct ValleyShape {
    std::uint32_t seed = 7;
    float ridgeHeight = 24.0f;   // of the sniper ridge above the valley floor
    float rollHeight = 2.2f;     // rolling of the valley floor
    float sideHills = 38.0f;     // hills at the east and west edges
    float northHills = 46.0f;    // hills at the north edge, toward the mountains
    float valleyHills = 9.0f;    // broad hills in the outer valley, away from the middle
};

float ValleyHeight(const ValleyShape& shape, float x, float z);

// 0..1 masks of the layout's parts, soft at their edges.
float SightlineMask(float x, float z);  // the open valley in front of the posts (targets stand here)
float ArenaMask(float x, float z);      // the assault arenas
float RidgeMask(float x, float z);      // the top of the sniper ridge

// Every position the level files name (players, waves, dinosaurs, escape points, protected
// characters), read from the levels once; props keep clear of these.
const std::vector<glm::vec2>& LevelKeepClearPoints();
// Where the player stands in the level files (sniper posts, assault wave positions): small
// detail that the main camera culls beyond 70 units is only worth placing near these.
const std::vector<glm::vec2>& LevelPlayerPoints();
bool NearPlayerPosition(glm::vec2 p, float reach);
// A scatter density of `density` within 95 units of a player position and 0 elsewhere: where the
// small detail goes.
std::function<float(float, float)> NearPlayerDensity(float density);
// True when a prop of `radius` at p leaves `clearance` units around every level position and
// stays at least `margin` inside the playable area.
bool ClearOfLevelPositions(glm::vec2 p, float radius, float clearance = 5.0f, float margin = 2.0f);

}  // namespace content
