// A picture (or a plain colour) on a UI element, drawn whole, nine-sliced or partly filled.
#pragma once

#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;

    std::shared_ptr<const Sprite> sprite;  // none: a plain rectangle of `color`
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;   // [Limit: 0..1], used when type is Filled
    bool fillClockwise = true;
    bool preserveAspect = false;
    float slicedScale = 1.0f;  // canvas units per border pixel when Sliced
};

}  // namespace engine
