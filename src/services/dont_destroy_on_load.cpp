/*
 * Hands its scene object to the engine's persistence call on Awake.
 */
#include "services/dont_destroy_on_load.h"

#include "engine/core/engine.h"

void DontDestroyOnLoad::Awake() { engine::DontDestroyOnLoad(gameObject()); }
