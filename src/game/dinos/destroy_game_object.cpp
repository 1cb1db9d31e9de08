/*
 * Destroys, on being enabled, whatever the references in DelObj still hold.
 */
#include "game/dinos/destroy_game_object.h"

#include "engine/core/engine.h"

void DestroyGameObject::OnEnable() {
    for (const engine::Ref<engine::GameObject>& object : DelObj)
        if (object) engine::Destroy(object.get());
}
