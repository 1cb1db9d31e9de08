// Pages animating in and out, and the buttons' feedback.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "support/fixtures.h"
#include "ui/front/button_effects.h"
#include "ui/front/page_anim_handler.h"

using namespace engine;

namespace {

// Gives each test a canvas to hang elements under. Tests set an effect's fields in Element(),
// check the hidden state it takes on waking, then start it and step enough frames to pass its end.
class PageAnimationTest : public testing_support::EngineTest {
protected:
    PageAnimationTest() {
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // An element built as a scene builder does: fields first, then it wakes.
    template <class Setup>
    GameObject* Element(const char* name, GameObject* parent, Setup&& setup) {
        // Released when the function returns, after `setup` has filled the fields. Without it a
        // TweenHandler could wake inside AddComponent and hide itself by its default effect, not
        // the one under test.
        Engine::AwakeHold hold;
        GameObject* go = GameObject::Create(name, parent->transform());
        go->AddComponent<RectTransform>();
        setup(go);
        return go;
    }
    GameObject* canvas;
};

// Half of the 1080 unit width is 540, so the start at -740 lies 200 units beyond it, while y keeps
// its place. The resting x of 30 is remembered on waking and is where the way in ends.
TEST_F(PageAnimationTest, SlideFromLeftStartsBeyondTheEdgeReturnsHomeAndExitsTo1500) {
    UiSystem::Get().SetScreen({1080, 1080});  // a canvas 1080 units wide
    TweenHandler* th = nullptr;
    GameObject* page = Element("Page", canvas, [&](GameObject* go) {
        go->AddComponent<PageAnimHandler>();
        GameObject* e = GameObject::Create("Title", go->transform());
        auto* rt = e->AddComponent<RectTransform>();
        rt->anchoredPosition = {30, 200};
        th = e->AddComponent<TweenHandler>();
        th->m_EffectType = TweenHandler::e_EffectType::Slide;
        th->m_SlideFrom = TweenHandler::e_SlideFrom::Left;
        th->mf_Time = 0.5f;
    });
    UiSystem::Get().Layout();
    auto* rt = th->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, -740.0f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 200.0f);
    page->GetComponent<PageAnimHandler>()->Call_TweenIn();
    // 40 frames are about 0.67 s, longer than the 0.5 s slide, so the check sees its end and not a
    // point on the way.
    Frames(40);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 30.0f);
    // "Call_TweenOut" is reached by name too, as a delayed call.
    page->GetComponent<PageAnimHandler>()->Invoke("Call_TweenOut", 0.0f);
    Frames(40);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, -1500.0f);
    // Switched on again it hides once more and comes back to the first resting place.
    page->SetActive(false);
    // The element stands at -1500 at this moment. The place remembered the first time has to be
    // kept, or it would take -1500 for its home and never return to 30.
    page->SetActive(true);
    page->GetComponent<PageAnimHandler>()->Call_TweenIn();
    Frames(40);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 30.0f);
}

// The real length is bracketed: after 27 frames the fade is unfinished, after 31 (about 0.52 s) it
// is complete, well before the 0.6 s set. It ends at `mf_AlphaVal`, 1.0, and not at the original
// alpha of 0.9, and leaves the other colour channels alone.
TEST_F(PageAnimationTest, AnAlphaFadeOfPointSixSecondsTakesHalfASecond) {
    Image* img = nullptr;
    GameObject* e = Element("Fade", canvas, [&](GameObject* go) {
        img = go->AddComponent<Image>();
        img->color = {0.2f, 0.4f, 0.6f, 0.9f};
        auto* th = go->AddComponent<TweenHandler>();
        th->m_EffectType = TweenHandler::e_EffectType::AlphaFade;
        th->mf_Time = 0.6f;
        th->mf_AlphaVal = 1.0f;
    });
    EXPECT_FLOAT_EQ(img->color.a, 0.0f);
    EXPECT_FLOAT_EQ(e->GetComponent<TweenHandler>()->mc_Originalcolor.a, 0.9f);
    e->GetComponent<TweenHandler>()->Call_Anim();
    Frames(27);  // 0.45 s
    EXPECT_LT(img->color.a, 1.0f);
    Frames(4);   // past 0.5 s
    EXPECT_FLOAT_EQ(img->color.a, 1.0f);
    EXPECT_FLOAT_EQ(img->color.r, 0.2f);
}

// The list holds a single null entry, so index 0 is empty and index 5 is past the end; the call
// without an index goes over the whole list. All three must pass without a logged error.
TEST_F(PageAnimationTest, TweenInOfAnEmptyOrMissingEntryDoesNothing) {
    GameObject* page = Element("Page", canvas, [&](GameObject* go) { go->AddComponent<PageAnimHandler>(); });
    auto* handler = page->GetComponent<PageAnimHandler>();
    handler->Tween_Objs.emplace_back(nullptr);
    LogCapture log;
    handler->Call_TweenIn(0);
    handler->Call_TweenIn(5);
    handler->Call_TweenIn();
    Frames(2);
    EXPECT_EQ(log.CountAt(LogLevel::Error), 0);
}

// Waking empties the bar and flattens the badge in y only. Played back, the bar stops at its own
// `mf_FillVal` of 0.75 and not at full. 25 frames are about 0.42 s, past the 0.3 s of both
// effects.
TEST_F(PageAnimationTest, ScaleAndFillEffectsHideAndPlayBack) {
    Image* img = nullptr;
    GameObject* bar = Element("Bar", canvas, [&](GameObject* go) {
        img = go->AddComponent<Image>();
        img->type = Image::Type::Filled;
        auto* th = go->AddComponent<TweenHandler>();
        th->m_EffectType = TweenHandler::e_EffectType::ImageFill;
        th->mf_FillVal = 0.75f;
        th->mf_Time = 0.3f;
    });
    GameObject* badge = Element("Badge", canvas, [&](GameObject* go) {
        auto* th = go->AddComponent<TweenHandler>();
        th->m_EffectType = TweenHandler::e_EffectType::Scale_Y;
        th->mf_Time = 0.3f;
    });
    EXPECT_FLOAT_EQ(img->fillAmount, 0.0f);
    EXPECT_EQ(badge->transform()->localScale(), glm::vec3(1, 0, 1));
    bar->GetComponent<TweenHandler>()->Call_Anim();
    badge->GetComponent<TweenHandler>()->Call_Anim();
    Frames(25);
    EXPECT_FLOAT_EQ(img->fillAmount, 0.75f);
    EXPECT_EQ(badge->transform()->localScale(), glm::vec3(1, 1, 1));
}

// The effect scales the button's parent, which is why the button gets a holder of its own. The
// second press comes while the holder is still shrunk; taking that size as the resting one would
// leave it below full size at the end.
TEST_F(PageAnimationTest, TwoQuickPressesEachEndAtFullSize) {
    GameObject* parent = Element("Holder", canvas, [](GameObject*) {});
    GameObject* button = Element("Btn_Play", parent, [](GameObject* go) { go->AddComponent<ButtonClickEffect>(); });
    Frames(1);
    auto* effect = button->GetComponent<ButtonClickEffect>();
    effect->OnPointerDown({});
    Frames(3);
    EXPECT_LT(parent->transform()->localScale().x, 1.0f);
    effect->OnPointerDown({});
    Frames(30);
    EXPECT_EQ(parent->transform()->localScale(), glm::vec3(1.0f));
}

TEST_F(PageAnimationTest, HighlightPulsesOnlyFromRestAndStopsWhenSwitchedOff) {
    GameObject* button = Element("Btn_Free", canvas, [](GameObject* go) {
        auto* h = go->AddComponent<ButtonHighLightScript>();
        h->delayTime = 0.5f;
    });
    Frames(40);  // past the delay: pulsing
    bool moved = false;
    // Watches 20 frames in a row, since a pulse passes through its resting size and a single look
    // could hit just that moment.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        moved |= button->transform()->localScale() != glm::vec3(1.0f);
    }
    EXPECT_TRUE(moved);
    // Switching off in the middle of a pulse must bring the scale back to 1, otherwise the button
    // would reappear at whatever size it had.
    button->SetActive(false);
    EXPECT_EQ(button->transform()->localScale(), glm::vec3(1.0f));

    // Not at rest when the delay ends: no pulse until switched on again.
    button->transform()->SetLocalScale(glm::vec3(0.5f));
    // The 0.5 s delay starts anew here. After 60 frames, a full second, the scale is still 0.5: a
    // button not at size 1 when the delay ends is neither pulsed nor reset.
    button->SetActive(true);
    Frames(60);
    EXPECT_EQ(button->transform()->localScale(), glm::vec3(0.5f));
}

}  // namespace
