// A text on the UI: what it says and how it looks. The UI canvas draws it.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

class Text : public Component {
public:
    std::string text;
    int fontSize = 36;                           // reference pixels (1920x1080 canvas)
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
