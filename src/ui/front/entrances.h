// The entrances of pop-up pages: a panel dropping in from 1000 units above its place, and a
// button popping from nothing to its size after a delay (hidden until then). Both on the spring
// ease.
#pragma once

namespace engine {
class GameObject;
}

void DropIn(engine::GameObject* popUp);
void ButtonPop(engine::GameObject* button, float delay, float seconds = 0.4f);
