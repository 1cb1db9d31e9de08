/*
 * Reads the frame's time step once and hands the same value to movers, animators and clip players,
 * whatever their callbacks do meanwhile.
 */
#include "engine/anim/anim_system.h"

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/path_mover.h"
#include "engine/core/time.h"

namespace engine {

void AnimSystem::AfterUpdate() {
    float dt = Time::deltaTime;
    movers_.ForEach([dt](PathMover& m) { m.Advance(dt); });
    animators_.ForEach([dt](Animator& a) { a.Advance(dt); });
    animations_.ForEach([dt](Animation& a) { a.Advance(dt); });
}

}  // namespace engine
