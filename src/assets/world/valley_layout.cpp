#include "assets/world/valley_layout.h"

#include <algorithm>
#include <cmath>

#include "assets/levels/level_defs.h"
#include "assets/world/scene_noise.h"

namespace content {

float ValleyHeight(const ValleyShape& s, float x, float z) {
    const float ax = std::abs(x);
    // The valley floor falls gently toward the north-east, so the far side is seen over the near.
    float h = s.rollHeight * FractalNoise(x, z, 1.0f / 55.0f, 3, s.seed) * (1.0f - 0.6f * ArenaMask(x, z));
    h += 0.012f * (z + 120.0f) * (1.0f - Smooth(-120.0f, -180.0f, z));
    // The ridge: a plateau along the southern edge whose crest (z -206, a few units behind the
    // posts at z -190..-200) falls north, steepest at the crest (28 degrees): the posts stand on
    // the head of the slope with nothing of the ridge between them and the valley, which
    // flattens out at z -130. It ends in the east before the arenas.
    const float ridgeTop = s.ridgeHeight + 2.0f * FractalNoise(x, z, 1.0f / 40.0f, 2, s.seed + 11u);
    const float ridgeExtent = 1.0f - Smooth(58.0f, 98.0f, x);
    const float fall = std::clamp((z + 206.0f + 4.0f * std::sin(x / 37.0f)) / 76.0f, 0.0f, 1.0f);
    h += ridgeTop * std::pow(1.0f - fall, 1.7f) * ridgeExtent;
    h += 4.0f * Smooth(-222.0f, -240.0f, z) * ridgeExtent;  // a crest behind the posts
    // Broad hills in the outer valley.
    const float outer = Smooth(70.0f, 170.0f, ax) * (1.0f - ArenaMask(x, z)) + Smooth(150.0f, 260.0f, z) * 0.6f;
    h += s.valleyHills * std::max(0.0f, FractalNoise(x, z, 1.0f / 130.0f, 2, s.seed + 23u) + 0.3f) * std::min(outer, 1.0f);
    // The valley's walls.
    h += s.sideHills * Smooth(x > 0.0f ? 205.0f : 172.0f, 252.0f, ax) * (0.8f + 0.2f * ValueNoise(z / 45.0f, x / 45.0f, s.seed + 5u));
    h += s.northHills * Smooth(262.0f, 330.0f, z) * (0.75f + 0.25f * ValueNoise(x / 50.0f, 3.0f, s.seed + 9u));
    return h;
}

float SightlineMask(float x, float z) {
    return Smooth(-135.0f, -105.0f, x) * (1.0f - Smooth(85.0f, 115.0f, x)) * Smooth(-218.0f, -206.0f, z) * (1.0f - Smooth(0.0f, 40.0f, z));
}

float ArenaMask(float x, float z) {
    return Smooth(40.0f, 60.0f, x) * (1.0f - Smooth(185.0f, 200.0f, x)) * Smooth(-185.0f, -168.0f, z) * (1.0f - Smooth(38.0f, 60.0f, z));
}

float RidgeMask(float x, float z) { return (1.0f - Smooth(-188.0f, -176.0f, z)) * (1.0f - Smooth(50.0f, 70.0f, x)); }

const std::vector<glm::vec2>& LevelKeepClearPoints() {
    static const std::vector<glm::vec2> points = [] {
        std::vector<glm::vec2> out;
        auto dinos = [&](const std::vector<DinoPlacementDef>& list) {
            for (const DinoPlacementDef& d : list) {
                out.push_back(d.position);
                if (d.behaviour == DinoPlacementDef::MainBehavior::RunAway) out.push_back(d.runTo);
            }
        };
        for (const LevelDef& level : Levels()) {
            out.push_back(level.playerPosition);
            dinos(level.dinos);
            for (const WaveDef& wave : level.waves) {
                out.push_back(wave.playerPosition);
                dinos(wave.dinos);
            }
            for (const ProtectedDef& p : level.protect) out.push_back(p.position);
        }
        return out;
    }();
    return points;
}

const std::vector<glm::vec2>& LevelPlayerPoints() {
    static const std::vector<glm::vec2> points = [] {
        std::vector<glm::vec2> out;
        for (const LevelDef& level : Levels()) {
            out.push_back(level.playerPosition);
            for (const WaveDef& wave : level.waves) out.push_back(wave.playerPosition);
        }
        return out;
    }();
    return points;
}

bool NearPlayerPosition(glm::vec2 p, float reach) {
    for (glm::vec2 q : LevelPlayerPoints())
        if (glm::dot(p - q, p - q) < reach * reach) return true;
    return false;
}

std::function<float(float, float)> NearPlayerDensity(float density) {
    return [density](float x, float z) { return NearPlayerPosition({x, z}, kDetailReach) ? density : 0.0f; };
}

namespace {

// The keep-clear points in square cells of the world, so a scatter's tens of thousands of
// candidates each test the few points near them rather than all of them.
class KeepClearGrid {
public:
    KeepClearGrid() : columns_(CellOf(kWorldMax.x, kWorldMin.x) + 1), rows_(CellOf(kWorldMax.y, kWorldMin.y) + 1) {
        cells_.resize(static_cast<size_t>(columns_ * rows_));
        for (glm::vec2 q : LevelKeepClearPoints()) cells_[Index(Column(q.x), Row(q.y))].push_back(q);
    }

    bool AnyWithin(glm::vec2 p, float reach) const {
        for (int row = Row(p.y - reach); row <= Row(p.y + reach); ++row) {
            for (int column = Column(p.x - reach); column <= Column(p.x + reach); ++column) {
                for (glm::vec2 q : cells_[Index(column, row)])
                    if (glm::dot(p - q, p - q) < reach * reach) return true;
            }
        }
        return false;
    }

private:
    static constexpr float kCell = 16.0f;
    static int CellOf(float v, float lo) { return static_cast<int>(std::floor((v - lo) / kCell)); }
    int Column(float x) const { return std::clamp(CellOf(x, kWorldMin.x), 0, columns_ - 1); }
    int Row(float z) const { return std::clamp(CellOf(z, kWorldMin.y), 0, rows_ - 1); }
    size_t Index(int column, int row) const { return static_cast<size_t>(row * columns_ + column); }

    int columns_, rows_;
    std::vector<std::vector<glm::vec2>> cells_;
};

}  // namespace

bool ClearOfLevelPositions(glm::vec2 p, float radius, float clearance, float margin) {
    if (p.x < kWorldMin.x + margin || p.x > kWorldMax.x - margin || p.y < kWorldMin.y + margin || p.y > kWorldMax.y - margin) return false;
    static const KeepClearGrid grid;
    return !grid.AnyWithin(p, radius + clearance);
}

}  // namespace content
