// A showcase page for one gun of the current type: its model on the stand and the same
// statistics as the gun shop, shown 0.1 s after each enabling. The gun shop opens it on a new
// gun after a purchase; `mi_GunID` is set by whoever opens it.
#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "ui/front/gun_display.h"

class UpgradeUnlockPage : public engine::Component {
public:
    GunModels* models = nullptr;  // the stand's models, shared with the shop
    std::array<GunStatsView, 2> stats;                // by gun type - 1
    std::array<engine::GameObject*, 2> mg_StatsCards{};  // each type's statistics, shown for its type
    std::array<std::vector<GunFigures>, 2> guns;      // by gun type - 1
    engine::GameObject* mg_XRay = nullptr;
    int mi_GunID = 1;

    void OnEnable() override;
    engine::Routine Dispaly_Gun(float _delay);

    const engine::MethodTable& methods() const override;
};
