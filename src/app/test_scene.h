// The renderer's test scene, built by code: a hilly meadow with pines, rocks and a grazing
// sauropod under a gradient sky with a low sun, fog over the distance, a campfire with flames,
// embers and smoke, bullet-hole decals on crates, a weapon camera drawing a rifle over the
// view, and a crosshair on the 2D overlay. `primeval --scene-test`.
//
// Its probe reads the input (axes move a marker, Fire1 flashes the muzzle and rolls the seeded
// generator, a touch or mouse drag turns the view, Escape quits) and, when the scene ends, stores
// what it saw under the preference "SceneTest.State", so runs can be compared.
#pragma once

inline constexpr const char* kTestSceneName = "SceneTest";

void RegisterTestScene();
void BuildTestScene();
