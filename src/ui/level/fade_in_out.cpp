/*
 * Runs a flash as a chain of tweens and named callbacks: `Call_Fade` raises the alpha,
 * `OnFadeComplete` lowers it and `DisableObj` ends it. The steps are found by name, which is why
 * `methods()` lists them.
 */
#include "ui/level/fade_in_out.h"

#include "engine/tween/tween.h"

using engine::Tween;

void FadeInOut::Awake() { _instance = this; }

void FadeInOut::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

engine::Image* FadeInOut::image() const { return FadeImage ? FadeImage->GetComponent<engine::Image>() : nullptr; }

engine::Routine FadeInOut::Call_Fade(float _delay) {
    co_await engine::WaitForSeconds(_delay);
    engine::Image* img = image();
    if (!img) co_return;
    FadeImage->SetActive(true);
    // Starts from the alpha the image has now, so a half-visible image does not jump to 0 first.
    Tween::Value(gameObject(), img->color.a, 1.0f, 0.5f).SetEase(engine::Ease::Linear).OnUpdate("SpriteFade").OnComplete("OnFadeComplete");
}

void FadeInOut::SpriteFade(float _val) {
    if (engine::Image* img = image()) img->color.a = _val;
}

void FadeInOut::OnFadeComplete() {
    if (engine::Image* img = image()) {
        Tween::Value(gameObject(), img->color.a, 0.0f, 0.5f).SetDelay(0.15f).SetEase(engine::Ease::Linear).OnUpdate("SpriteFade");
    }
    // The hold of 0.15 s and the fall of 0.5 s take 0.65 s, so 0.7 s lets the fade finish before
    // the image goes off.
    Invoke("DisableObj", 0.7f);
}

void FadeInOut::DisableObj() {
    if (FadeImage) FadeImage->SetActive(false);
}

const engine::MethodTable& FadeInOut::methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<FadeInOut>("FadeInOut")
                                                 .Add("Call_Fade", &FadeInOut::Call_Fade)
                                                 .Add("SpriteFade", &FadeInOut::SpriteFade)
                                                 .Add("OnFadeComplete", &FadeInOut::OnFadeComplete)
                                                 .Add("DisableObj", &FadeInOut::DisableObj);
    return table;
}
