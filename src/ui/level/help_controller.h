// Steps the player through the sniper tutorial of the first level, one help card at a time:
// step 0 aim (slider and fire button withheld), 1 zoom (slider shown), 2 a pause of 3 s, 3 fire
// (fire button shown). Sits on the sniper tutorial page; switching the page on starts at step 0.
#pragma once

#include <vector>

#include "engine/core/component.h"

class HelpController : public engine::Component {
public:
    static inline HelpController* Instance = nullptr;
    static constexpr float kSteadySeconds = 3.0f;  // step 2 moves on by itself after this

    int HelpIndex = 0;
    std::vector<engine::GameObject*> HelpTypes;  // one card per step; index = step

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    // The page went away (first shot, or its close button): nothing is withheld any more.
    void OnDisable() override;

    void ShowNextHelp();

    const engine::MethodTable& methods() const override;

private:
    void ShowHelp();
};
