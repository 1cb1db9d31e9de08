// Delivery of a clip's animation events as its time moves on. Internal to the anim module.
#pragma once

#include "engine/anim/clip.h"

namespace engine {

class GameObject;

// Sends, in time order, every event of `clip` whose time lies in [from, to) of unwrapped
// normalized time (1.0 is the end of the first pass; when `loop`, each event is passed once per
// loop). Played without looping, the clip ends at 1: an event at 1 fires when the end is reached, and
// nothing fires once `from` is past the end.
void FireClipEvents(const AnimationClip& clip, bool loop, double from, double to, GameObject& receiver);

}  // namespace engine
