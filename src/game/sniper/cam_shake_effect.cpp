/*
 * Plays one preset position shake on the target and then locks itself for a while. CallEffect
 * clears the ready flag and schedules MakeReady, which sets it again; the delayed call goes by
 * name, so the name has to be in the table that methods() returns.
 */
#include "game/sniper/cam_shake_effect.h"

#include <array>

#include <glm/glm.hpp>

#include "engine/tween/tween.h"

namespace {
struct ShakePreset {
    glm::vec3 amplitude;  // local axes, scene units
    float seconds;
};
constexpr std::array<ShakePreset, 8> kPresets{{
    {{2.5f, 0.0f, 0.0f}, 0.3f},
    {{0.0f, 2.5f, 0.0f}, 0.3f},
    {{2.5f, 2.5f, 0.0f}, 0.2f},
    {{2.5f, -2.5f, 0.0f}, 0.2f},
    {{-2.5f, -2.5f, 0.0f}, 0.2f},
    {{-2.5f, 2.5f, 0.0f}, 0.2f},
    {{-2.5f, 0.0f, 0.0f}, 0.3f},
    {{0.0f, -2.5f, 0.0f}, 0.3f},
}};
}  // namespace

void CamShakeEffect::Awake() { myScript = this; }

void CamShakeEffect::OnDestroy() {
    // Cleared only by the instance it points to, so destroying an older one leaves a newer one's
    // registration in place.
    if (myScript == this) myScript = nullptr;
}

void CamShakeEffect::CallEffect(int Count) {
    if (!Is_ReadyToShake) return;
    if (Count >= 1 && Count <= static_cast<int>(kPresets.size()) && TargetPlayer) {
        // Count is 1-based: 4 picks kPresets[3], right and down for 0.2 s.
        const ShakePreset& preset = kPresets[static_cast<size_t>(Count - 1)];
        engine::Tween::ShakePosition(TargetPlayer, preset.amplitude, preset.seconds).SetEase(engine::Ease::InOutElastic);
    }
    Is_ReadyToShake = false;
    Invoke("MakeReady", kLockSeconds);
}

void CamShakeEffect::MakeReady() { Is_ReadyToShake = true; }

const engine::MethodTable& CamShakeEffect::methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<CamShakeEffect>("CamShakeEffect")
                                                 .Add("CallEffect", &CamShakeEffect::CallEffect)
                                                 .Add("MakeReady", &CamShakeEffect::MakeReady);
    return table;
}
