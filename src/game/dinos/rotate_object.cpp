/*
 * Adds a turn scaled by frame time, keeping the speed independent of frame rate.
 */
#include "game/dinos/rotate_object.h"

#include "engine/core/time.h"

void RotateObject::Update() { transform()->Rotate(transform()->up() * RoteationSpeed * engine::Time::deltaTime, engine::Space::Self); }
