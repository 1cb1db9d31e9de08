// Removes a set of scene objects each time it is switched on (objects already gone are skipped).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

class DestroyGameObject : public engine::Component {
public:
    static inline DestroyGameObject* myScript = nullptr;  // the last one created
    std::vector<engine::Ref<engine::GameObject>> DelObj;

    void Awake() override { myScript = this; }
    void OnEnable() override;
    void OnDestroy() override {
        if (myScript == this) myScript = nullptr;
    }
};
