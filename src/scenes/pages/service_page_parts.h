// The parts the services' pages are built from: a canvas above the scenes' pages, a page with
// its shade and titled card, and the card's close button.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {
class GameObject;
}

namespace service_parts {

inline constexpr glm::vec2 kMid{0.5f, 0.5f};
inline constexpr int kPagesOrder = 200;   // over every scene's pages
inline constexpr int kLoadingOrder = 190;
inline constexpr int kTestAdOrder = 1000;  // over everything
inline const glm::vec4 kMuted{0.8f, 0.87f, 0.84f, 1.0f};
inline const glm::vec4 kTitleShadow{0.25f, 0.1f, 0.0f, 0.6f};

engine::GameObject* CanvasObject(const std::string& name, engine::GameObject* parent, int order);

// A page: a canvas whose shade takes every pointer, and the card that drops in.
struct PageParts {
    engine::GameObject* page;
    engine::GameObject* card;
};
PageParts Page(const std::string& name, engine::GameObject* root, glm::vec2 cardSize, const std::string& title, std::string_view icon);

// At the card's top-right corner.
engine::GameObject* CloseButton(engine::GameObject* card, std::function<void()> click);

}  // namespace service_parts
