// Flashes an image in and out: after a delay the image comes on, its alpha rises to 1 over 0.5 s,
// holds 0.15 s, falls back over 0.5 s and the image goes off.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/image.h"

class FadeInOut : public engine::Component {
public:
    static inline FadeInOut* _instance = nullptr;  // the last one created
    engine::GameObject* FadeImage = nullptr;       // carries the image; only its alpha changes

    void Awake() override;
    void OnDestroy() override;

    // A timed routine; start it on the fade of the image to flash. `_delay` in seconds.
    engine::Routine Call_Fade(float _delay);
    void SpriteFade(float _val);
    void OnFadeComplete();
    void DisableObj();

    const engine::MethodTable& methods() const override;

private:
    engine::Image* image() const;
};
