/*
 * An element goes through three steps: enabling it caches its RectTransform and puts it into the
 * hidden start state, Call_Anim tweens it to its shown state, and Reverse_Anim tweens it out. Both
 * animation calls do nothing until enabling has found a RectTransform. The tweens write their
 * values back through callbacks given as strings, which the method table at the end resolves. The
 * alpha fade and the background switch are extras that run beside the chosen effect.
 */
#include "ui/front/tween_handler.h"

#include <sstream>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"

using engine::Tween;

// The cast gives both branches one common type. The result is null when the object lacks the
// component that mb_IsText asks for.
engine::Graphic* TweenHandler::fadedGraphic() const {
    return mb_IsText ? static_cast<engine::Graphic*>(GetComponent<engine::Text>()) : GetComponent<engine::Image>();
}

// The anchored position counts from the anchor, so the distance to the edge depends on where the
// anchor sits. With a canvas 1000 wide, an anchor at 0.5 and an adjustment of 200, Left gives
// -(200 + 500) = -700 and Right gives 200 + 500 = 700. Only the slide's own axis changes, and None
// returns the position untouched.
glm::vec2 TweenHandler::SlideOffPosition(glm::vec2 current) const {
    engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
    // Outside a canvas the reference size stands in for the real one.
    glm::vec2 size = canvas ? canvas->size() : glm::vec2(engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight);
    glm::vec2 anchor = m_rect->anchorMax;
    switch (m_SlideFrom) {
        case e_SlideFrom::Left: current.x = -(WidthAdjValue + anchor.x * size.x); break;
        case e_SlideFrom::Right: current.x = WidthAdjValue + (1.0f - anchor.x) * size.x; break;
        case e_SlideFrom::Up: {
            current.y = HeightAdjValue + (1.0f - anchor.y) * size.y;
            std::ostringstream line;
            line << "achposy=" << anchor.y;
            engine::Debug::Log(line.str());
            break;
        }
        case e_SlideFrom::Down: current.y = -(HeightAdjValue + anchor.y * size.y); break;
        case e_SlideFrom::None: break;
    }
    return current;
}

void TweenHandler::OnEnable() {
    m_rect = GetComponent<engine::RectTransform>();
    // m_rect stays null here, and that is what makes Call_Anim and Reverse_Anim return at once.
    if (!m_rect) {
        engine::Debug::LogError("TweenHandler on '" + name() + "' has no RectTransform; it cannot animate");
        return;
    }
    engine::Transform* t = transform();
    switch (m_EffectType) {
        case e_EffectType::Slide:
            // A slide still running from before would go on writing the position after it is reset
            // below.
            Tween::Cancel(gameObject());
            // The resting place is recorded on the first enable only. Later the element may stand
            // off screen after an exit, and recording that would lose the place it has to return
            // to.
            if (!IsValueAssigned) {
                mv_PosVec = m_rect->anchoredPosition;
                IsValueAssigned = true;
            }
            m_rect->anchoredPosition = SlideOffPosition(m_rect->anchoredPosition);
            break;
        case e_EffectType::Scale: t->SetLocalScale({0, 0, 0}); break;
        case e_EffectType::AlphaFade:
            if (engine::Graphic* g = fadedGraphic()) {
                // The colour has to be saved before its alpha is cleared.
                mc_Originalcolor = g->color;
                g->color.a = 0.0f;
            }
            break;
        case e_EffectType::ImageFill:
            if (engine::Image* img = image()) img->fillAmount = 0.0f;
            break;
        case e_EffectType::Scale_X: t->SetLocalScale({0, 1, 1}); break;
        case e_EffectType::Scale_Y: t->SetLocalScale({1, 0, 1}); break;
    }
    if (mb_WithAlphaFade) {
        if (engine::Image* img = image()) {
            mc_Originalcolor = img->color;
            img->color.a = 0.0f;
        }
    }
    // Only the image component is switched off; the object stays active, and Call_Anim switches
    // the image on again.
    if (mb_isBG) {
        if (engine::Image* img = image()) img->SetEnabled(false);
    }
}

// Starts from the image's present alpha, so a fade called halfway through another goes on without
// a jump. Does nothing without an Image.
void TweenHandler::FadeImage(float to, float seconds, float delay, const char* onComplete) {
    engine::Image* img = image();
    if (!img) return;
    Tween::Value(gameObject(), img->color.a, to, seconds).SetDelay(delay).SetEase(effectType).OnUpdate("SpriteFade").OnComplete(onComplete);
}

void TweenHandler::Call_Anim() {
    if (!m_rect) return;
    engine::GameObject* go = gameObject();
    switch (m_EffectType) {
        case e_EffectType::Slide:
            // Leaves only the switch: the alpha fade and the background image below are still
            // handled.
            if (m_SlideFrom == e_SlideFrom::None) break;
            // Runs from wherever the element stands now to the recorded resting place, not from a
            // recomputed start.
            Tween::Value(go, m_rect->anchoredPosition, mv_PosVec, mf_Time)
                .SetLoop(loopType)
                .OnUpdate("MoveToObj")
                .SetEase(effectType)
                .SetDelay(mf_Delay);
            break;
        case e_EffectType::Scale:
            Tween::Scale(go, {1, 1, 1}, mf_Time).OnAxes(engine::Axes::XY).SetDelay(mf_Delay).SetLoop(loopType).SetEase(effectType);
            break;
        case e_EffectType::AlphaFade:
            if (engine::Graphic* g = fadedGraphic()) {
                Tween::Value(go, g->color.a, mf_AlphaVal, mf_Time - 0.1f)
                    .SetDelay(mf_Delay)
                    .SetEase(effectType)
                    .OnUpdate(mb_IsText ? "TextFade" : "SpriteFade")
                    .OnComplete(mb_IsText ? "OnTextFadeComplete" : "OnSpriteFadeComplete");
            }
            break;
        case e_EffectType::ImageFill:
            // The fill restarts from 0 whatever the image shows at this moment, unlike the slide
            // and the fades.
            Tween::Value(go, 0.0f, mf_FillVal, mf_Time).SetLoop(loopType).SetEase(effectType).SetDelay(mf_Delay).OnUpdate("ChangeVal");
            break;
        case e_EffectType::Scale_X:
        case e_EffectType::Scale_Y: {
            bool x = m_EffectType == e_EffectType::Scale_X;
            // The target is 1 on every axis, but OnAxes limits the tween to the one that OnEnable
            // set to 0.
            Tween::Scale(go, {1, 1, 1}, mf_Time)
                .OnAxes(x ? engine::Axes::X : engine::Axes::Y)
                .SetDelay(mf_Delay)
                .SetLoop(loopType)
                .SetEase(effectType);
            break;
        }
    }
    // Ends 0.1 seconds before the main effect: with the default mf_Time of 0.5 the fade takes 0.4.
    // mf_Time must therefore be above 0.1 for the fade to have a length.
    if (mb_WithAlphaFade) FadeImage(mf_AlphaVal, mf_Time - 0.1f, mf_Delay, "OnSpriteFadeComplete");
    if (mb_isBG) {
        // Switched on right away, without waiting for mf_Delay.
        if (engine::Image* img = image()) img->SetEnabled(true);
    }
}

void TweenHandler::Reverse_Anim() {
    if (!m_rect) return;
    engine::GameObject* go = gameObject();
    switch (m_EffectType) {
        case e_EffectType::Slide: {
            if (m_SlideFrom == e_SlideFrom::None) break;
            // The target starts as a copy of the present position, so the other axis is kept: a
            // Left slide standing at (40, 20) goes to (-1500, 20).
            glm::vec2 from = m_rect->anchoredPosition, to = from;
            if (m_SlideFrom == e_SlideFrom::Left) to.x = -1500;
            if (m_SlideFrom == e_SlideFrom::Right) to.x = 1500;
            if (m_SlideFrom == e_SlideFrom::Up) to.y = 1500;
            if (m_SlideFrom == e_SlideFrom::Down) to.y = -1500;
            Tween::Value(go, from, to, mf_Time).SetLoop(loopType).OnUpdate("MoveToObj").SetEase(effectType);
            break;
        }
        case e_EffectType::Scale:
            // This exit has a fixed length of 0.1 seconds and linear easing; mf_Time and
            // effectType do not apply to it.
            Tween::Scale(go, {0, 0, 1}, 0.1f).OnAxes(engine::Axes::XY).SetLoop(loopType).SetEase(engine::Ease::Linear);
            break;
        case e_EffectType::AlphaFade:
            if (mb_IsText) {
                if (auto* text = GetComponent<engine::Text>()) {
                    Tween::Value(go, text->color.a, 0.0f, mf_Time)
                        .SetDelay(mf_RevDelay)
                        .SetEase(effectType)
                        .OnUpdate("TextFade")
                        .OnComplete("OnTextFadeReverseComplete");
                }
            } else {
                FadeImage(mc_Originalcolor.a, mf_Time, mf_RevDelay, "OnSpriteFadeReverseComplete");
            }
            break;
        case e_EffectType::ImageFill:
            Tween::Value(go, mf_FillVal, 0.0f, mf_Time).SetLoop(loopType).SetEase(effectType).OnUpdate("ChangeVal");
            break;
        case e_EffectType::Scale_X:
        case e_EffectType::Scale_Y: {
            bool x = m_EffectType == e_EffectType::Scale_X;
            Tween::Scale(go, {0, 0, 1}, mf_Time)
                .OnAxes(x ? engine::Axes::X : engine::Axes::Y)
                .SetDelay(mf_Delay)
                .SetLoop(loopType)
                .SetEase(effectType);
            break;
        }
    }
    if (mb_WithAlphaFade) FadeImage(mc_Originalcolor.a, mf_Time, 0.0f, "OnSpriteFadeReverseComplete");
    if (mb_isBG) {
        // The image disappears at once, not at the end of the exit tween.
        if (engine::Image* img = image()) img->SetEnabled(false);
    }
}

// [SECTION] callbacks

void TweenHandler::MoveToObj(glm::vec2 pos) {
    if (m_rect) m_rect->anchoredPosition = pos;
}

void TweenHandler::ChangeVal(float newVal) {
    if (engine::Image* img = image()) img->fillAmount = newVal;
}

void TweenHandler::SpriteFade(float value) {
    if (engine::Image* img = image()) img->color.a = value;
}

void TweenHandler::TextFade(float value) {
    if (auto* text = GetComponent<engine::Text>()) text->color.a = value;
}

// The completion callbacks set the exact final alpha, whatever value the last update of the tween
// left.
void TweenHandler::OnSpriteFadeComplete() { SpriteFade(mf_AlphaVal); }
void TweenHandler::OnTextFadeComplete() { TextFade(mf_AlphaVal); }
void TweenHandler::OnSpriteFadeReverseComplete() { SpriteFade(0.0f); }
void TweenHandler::OnTextFadeReverseComplete() { TextFade(0.0f); }

const engine::MethodTable& TweenHandler::methods() const {
    // The names must match the strings passed to OnUpdate and OnComplete above, so renaming a
    // callback means changing both places.
    static const engine::MethodTable table = engine::MethodTable::Of<TweenHandler>("TweenHandler")
                                                 .Add("MoveToObj", &TweenHandler::MoveToObj)
                                                 .Add("ChangeVal", &TweenHandler::ChangeVal)
                                                 .Add("SpriteFade", &TweenHandler::SpriteFade)
                                                 .Add("TextFade", &TweenHandler::TextFade)
                                                 .Add("OnSpriteFadeComplete", &TweenHandler::OnSpriteFadeComplete)
                                                 .Add("OnTextFadeComplete", &TweenHandler::OnTextFadeComplete)
                                                 .Add("OnSpriteFadeReverseComplete", &TweenHandler::OnSpriteFadeReverseComplete)
                                                 .Add("OnTextFadeReverseComplete", &TweenHandler::OnTextFadeReverseComplete);
    return table;
}
