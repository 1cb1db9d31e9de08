// One animated element of a page: puts the element into its "before" state whenever it is
// switched on, plays its entrance on Call_Anim and the matching exit on Reverse_Anim.
//
// Slides work in canvas units: an element slides from beyond the canvas edge (the screen's width
// or height in canvas units plus the adjustment), so it starts off screen at every resolution.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

class TweenHandler : public engine::Component {
public:
    enum class e_EffectType { Slide = 0, Scale = 1, AlphaFade = 2, ImageFill = 3, Scale_X = 4, Scale_Y = 5 };
    enum class e_SlideFrom { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

    e_EffectType m_EffectType = e_EffectType::Slide;
    bool mb_WithAlphaFade = false;
    bool mb_isBG = false;
    bool mb_NeedRotation = false;
    e_SlideFrom m_SlideFrom = e_SlideFrom::None;
    engine::Ease effectType = engine::Ease::Linear;
    engine::LoopType loopType = engine::LoopType::None;
    float mf_AlphaVal = 1.0f;
    float mf_Time = 0.5f;      // seconds
    float mf_Delay = 0.0f;     // seconds
    float mf_RevDelay = 0.0f;  // seconds
    float mf_XVal = 0.0f, mf_YVal = 0.0f;
    float mf_FillVal = 1.0f;
    bool mb_IsText = false;
    glm::vec4 mc_Originalcolor{1.0f};
    engine::RectTransform* m_rect = nullptr;
    glm::vec2 mv_PosVec{0.0f};
    bool IsValueAssigned = false;
    float HeightAdjValue = 200.0f;  // canvas units beyond the top or bottom edge
    float WidthAdjValue = 200.0f;   // canvas units beyond the left or right edge

    void OnEnable() override;
    void Call_Anim();
    void Reverse_Anim();

    // Tween callbacks, called by name.
    void MoveToObj(glm::vec2 pos);
    void ChangeVal(float newVal);
    void SpriteFade(float value);
    void TextFade(float value);
    void OnSpriteFadeComplete();
    void OnTextFadeComplete();
    void OnSpriteFadeReverseComplete();
    void OnTextFadeReverseComplete();

    const engine::MethodTable& methods() const override;

private:
    engine::Image* image() const { return GetComponent<engine::Image>(); }
    engine::Graphic* fadedGraphic() const;
    glm::vec2 SlideOffPosition(glm::vec2 current) const;
    void FadeImage(float to, float seconds, float delay, const char* onComplete);
};
