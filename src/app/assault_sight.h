// What the assault autoplayer sees of a wave: the living dinosaurs, how soon each bites, which
// part of one the eye sees and the view can turn to, and whether the crosshair (or the shot's
// spread around it) lies on a dinosaur a shot would hurt.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Collider;
class GameObject;
struct RaycastHit;
}  // namespace engine

class DinoBehaviourHandler;

namespace assault_sight {

bool Alive(const DinoBehaviourHandler* d);
glm::vec3 Flat(glm::vec3 v);      // on the ground plane
glm::vec3 PlayerPosition();       // the main camera's
glm::vec3 MiddleOf(const engine::Collider* c);  // of its shape, world space

enum class Part { Head, Body, None };
Part KindOf(const engine::GameObject* go);

// A shot that stops here hurts: at the head or body of a living dinosaur (not its bite trigger,
// not scenery).
bool Hurts(const engine::RaycastHit& hit);
// The crosshair's ray stops at a dinosaur a shot would hurt.
bool OnADinosaur();
// The share of the shot's spread around the crosshair that would hurt a dinosaur.
float OddsOfAHit();

// The current wave's living dinosaurs.
std::vector<DinoBehaviourHandler*> LivingDinos();
// Seconds until a dinosaur bites what it goes for (see the definition).
float Urgency(const DinoBehaviourHandler* d);

struct Sight {
    glm::vec3 point{0.0f};  // where to aim
    bool seen = false;      // the eye sees it there and the view can turn to it
};
Sight SightOf(DinoBehaviourHandler* dino, glm::vec3 eye = PlayerPosition());

}  // namespace assault_sight
