/*
 * Animates buttons and sliding elements through tweens. The press effect and the slide are started
 * and left to run, while the pulse is tracked by a flag so that OnDisable can cancel it and
 * restore the scale that the next start depends on.
 */
#include "ui/front/button_effects.h"

#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

using engine::Tween;

void ButtonClickEffect::Start() {
    engine::Transform* parent = transform()->parent();
    // An element without a parent is squashed itself.
    _obj = parent ? parent->gameObject() : gameObject();
}

void ButtonClickEffect::OnPointerDown(const engine::PointerEventData&) {
    if (!_obj) return;
    Tween::Scale(_obj, glm::vec3(0.85f), 0.1f).SetEase(engine::Ease::Linear);
    // The delay equals the length of the first tween: down to 0.85 by 0.1 s, then back to 1 by 0.2
    // s.
    Tween::Scale(_obj, glm::vec3(1.0f), 0.1f).SetDelay(0.1f).SetEase(engine::Ease::OutBounce);
}

void ButtonHighLightScript::OnEnable() {
    // Drops a wait left from an earlier enable, so two pulses cannot start.
    StopCoroutine("StartWithDelay");
    StartCoroutine("StartWithDelay");
}

void ButtonHighLightScript::OnDisable() {
    // The pulse loops forever; it ends with the element, back at its resting size.
    if (!pulsing_) return;
    Tween::Cancel(gameObject());
    // StartWithDelay needs a scale of exactly 1; a size left from mid-pulse would block the next
    // pulse.
    transform()->SetLocalScale(glm::vec3(1.0f));
    pulsing_ = false;
}

engine::Routine ButtonHighLightScript::StartWithDelay() {
    co_await engine::WaitForSeconds(delayTime);
    if (transform()->localScale() == glm::vec3(1.0f)) {
        Tween::PunchScale(gameObject(), glm::vec3(changeAmount), 2.0f * totalTime).SetLoop(engine::LoopType::Loop);
        pulsing_ = true;
    }
}

const engine::MethodTable& ButtonHighLightScript::methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::Of<ButtonHighLightScript>("ButtonHighLightScript").Add("StartWithDelay", &ButtonHighLightScript::StartWithDelay);
    return table;
}

void EffectSlide::Start() {
    auto* rt = GetComponent<engine::RectTransform>();
    if (!rt) return;
    // The loop has no end of its own, so the reference is tested at each update in case the rect
    // has gone.
    engine::Ref<engine::RectTransform> target(rt);
    Tween::Value(gameObject(), rt->anchoredPosition.y, 150.0f, 5.0f)
        .SetEase(engine::Ease::Linear)
        .SetLoop(engine::LoopType::Loop)
        .OnUpdate([target](float y) {
            if (target) target->anchoredPosition.y = y;
        });
}
