/*
 * Publishes the component and sets the static control scheme in Start from the build platform and
 * the authored test flag.
 */
#include "game/state/game_var.h"

namespace {
#if defined(__ANDROID__)
constexpr bool kAndroid = true;
#else
constexpr bool kAndroid = false;
#endif
}  // namespace

void GameVar::Awake() { myScript = this; }

void GameVar::Start() {
    GameControlles = kAndroid || Is_Test ? kTouchControl : kMouseControl;
}

void GameVar::OnDestroy() {
    if (myScript == this) myScript = nullptr;
}
