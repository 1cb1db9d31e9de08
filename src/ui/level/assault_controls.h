// The assault level's own HUD controls, built into the play area: the clip count, the reload
// and zoom buttons, the crosshair and the movement joystick (its base named "Joystick" and its
// knob "Handle", which is how the assault camera leaves the joystick's finger alone). All start
// hidden except the clip count; the level's set-up and the rifle show them.
#pragma once

namespace engine {
class GameObject;
}
class InGameUIHandler;

void BuildAssaultControls(InGameUIHandler* ui, engine::GameObject* hud);
