// Quality levels 0 (fastest) to 3 (best). The level sets the drawing resolution, the shadows,
// anti-aliasing (FXAA on the finished picture), how many particles looping emitters make, and
// whether fog is worked out per pixel (3) or per vertex and interpolated (0-2).
//
// The level also biases the choice of simpler versions of far things (MeshRenderer::levels) and
// how far small detail reaches.
//
//   level  name        resolution  shadows                  anti-aliasing  particles  detail bias
//   0      Fastest     50 %        blob shadows             no             25 %       2
//   1      Fast        75 %        1024 map, 40 units       no             50 %       1.6
//   2      Good        100 %       2048 map, 60 units       no             75 %       1.3
//   3      Beautiful   100 %       2048 map, 80 units, soft FXAA           100 %      1
#pragma once

namespace engine {

struct QualityLevel {
    const char* name;
    float resolutionScale;  // of the screen's pixels
    int shadowMapSize;      // pixels per side; 0: blob shadows under objects
    float shadowDistance;   // scene units from the camera that shadows reach
    bool softShadows;       // filtered edges when the light asks for soft shadows
    bool antiAliasing;      // FXAA as the picture goes to the screen
    float particleDensity;  // multiplies emission rates and bursts (Emit(n) is exact)
    float detailBias;       // multiplies distances when choosing detail: above 1 simpler nearer
    bool vertexFog;         // fog per vertex: a software renderer's pixels are what costs
};

struct QualitySettings {
    static constexpr int kLevelCount = 4;
    static int GetQualityLevel();
    static void SetQualityLevel(int level);  // clamped to 0..3
    static const QualityLevel& current();
    static const QualityLevel& Level(int level);  // clamped
};

}  // namespace engine
