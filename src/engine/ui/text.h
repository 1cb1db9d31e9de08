// A text on the UI: what it says and how it looks. The UI draws it with a font atlas.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class FontStyle { Normal, Bold };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;                    // UTF-8; '\n' breaks lines; long lines wrap at the rect
    int fontSize = 36;                   // canvas units
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float lineSpacing = 1.0f;
    bool wrap = true;
    // Legibility over the 3D view: a dark outline or drop shadow.
    bool outline = false;
    bool shadow = false;
    glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 0.75f};
    float effectDistance = 2.0f;         // canvas units
};

}  // namespace engine
