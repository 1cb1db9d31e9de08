// Keeps its scene object (and so the whole root it belongs to) alive across scene loads.
#pragma once

#include "engine/core/component.h"

class DontDestroyOnLoad : public engine::Component {
public:
    void Awake() override;
};
