// The settings page's own controls: the sound switch, the drawing quality (0..3, kept for later
// starts), full screen, and the aiming sensitivity (its slider carries a Checkslidervalue).
// The back button goes to the menu's handler.
#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class SettingsPage : public engine::Component {
public:
    engine::Text* Text_Sound = nullptr;
    engine::Text* Text_FullScreen = nullptr;
    std::array<engine::Image*, 4> im_Quality{};  // the four quality buttons' faces

    void OnEnable() override;
    void OnBtnClick(const std::string& _str);
    void Refresh();

    const engine::MethodTable& methods() const override;
};
