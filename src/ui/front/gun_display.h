// What the gun shop and the gun unlock page share: the figures of each gun, the texts and bars
// that show them, and the display models on the stand, gun n at index n - 1.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

struct GunFigures {
    std::string name;
    float accuracy = 0;    // percent
    float fireRate = 0;    // percent
    float reloadTime = 0;  // seconds
    float magazine = 0;
    int price = 0;         // coins
};

// The statistics texts and bars of one gun type's page.
struct GunStatsView {
    engine::Text* name = nullptr;
    engine::Text* accuracy = nullptr;
    engine::Text* fireRate = nullptr;
    engine::Text* reloadTime = nullptr;
    engine::Text* magazine = nullptr;
    engine::Image* accuracyBar = nullptr;
    engine::Image* fireRateBar = nullptr;
    engine::Image* reloadTimeBar = nullptr;
    engine::Image* magazineBar = nullptr;

    // Texts "85 %", "85 %", "2.5s", "30"; bars accuracy / 100, fire rate / 100, reload time and
    // magazine over the number of guns of the type. A gun id outside the list empties the name.
    void Assign(const std::vector<GunFigures>& guns, int gunId) const;
};

// Numbers in their shortest decimal form: 85, 2.5.
std::string ShortNumber(float value);

// The display models of both types. Models are made on first show by `build` (the scene's
// model maker), so opening the menu does not wait for thirty rifles.
struct GunModels {
    std::vector<engine::GameObject*> sniper;
    std::vector<engine::GameObject*> assault;
    std::function<void(int gunType, int gunId, engine::GameObject* holder)> build;
    glm::vec3 place{0.0f};  // where a shown model rests (world), on the stand

    std::vector<engine::GameObject*>& OfType(int gunType) { return gunType == 2 ? assault : sniper; }
    void HideAll();
    // Hides every model of the type and shows gun `gunId`; returns it (null when out of range).
    engine::GameObject* ShowOnly(int gunType, int gunId);
};
