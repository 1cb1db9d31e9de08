/*
 * Runs a countdown or count-up timer frame by frame and compares the text it writes with exact
 * strings. MakeTimer puts the label and the timer on one object and sets the timer's fields before
 * a frame runs, so the first update already sees the start value. The tests then step with Frames
 * and read the shared `text` pointer or the timer's own parts. One test calls the static Format
 * alone, with no timer object.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/level/timer_handler.h"
#include "support/fixtures.h"

using Format = TimerHandler::e_TimeFormat;

namespace {

class TimerHandlerTest : public testing_support::EngineTest {
protected:
    TimerHandler* MakeTimer(float start, TimerHandler::e_TimeType type, Format format) {
        engine::GameObject* go = engine::GameObject::Create("Timer");
        text = go->AddComponent<engine::Text>();
        TimerHandler* t = go->AddComponent<TimerHandler>();
        t->Text_Timer = text;
        t->TimeInSec = start;
        t->m_TimeType = type;
        t->m_TimeFormat = format;
        t->TimerCanRun = true;
        return t;
    }
    engine::Text* text = nullptr;
};

TEST_F(TimerHandlerTest, FormatsTheirPartsAsDigitPatterns) {
    struct Case { Format f; int min, sec, ms; const char* text; } cases[] = {
        {Format::SS, 0, 7, 5, "07"},
        {Format::SS_MS, 0, 7, 5, "07:5s"},
        {Format::MM_SS, 1, 16, 0, "01:16"},
        {Format::MM_SS_MS, 12, 3, 45, "12:03:45s"},
        {Format::Auto, 2, 0, 9, "02:00:9s"},
        {Format::Auto, 0, 59, 99, "59:99s"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimerHandler::Format(c.f, c.min, c.sec, c.ms), c.text);
}

TEST_F(TimerHandlerTest, CountDownFrom75AndAHalfShows0116FirstAndStopsAfterZero) {
    TimerHandler* t = MakeTimer(75.5f, TimerHandler::e_TimeType::Decrement, Format::MM_SS);
    EXPECT_EQ(TimerHandler::_instance, t);
    Frames(1);
    EXPECT_EQ(text->text, "01:16");
    // 61 frames have now passed, about 1.02 s: 75.5 has fallen to about 74.5, which rounds up to
    // 75, shown as 01:15.
    Frames(60);
    EXPECT_EQ(text->text, "01:15");
    while (t->TimeInSec > 0.0f) Frames(1);
    EXPECT_EQ(text->text, "00:00");  // written for the first value at or below zero
    EXPECT_TRUE(t->TimerCanRun);
    // The update that crosses zero only writes the text; the next one finds the value used up and
    // stops the timer.
    Frames(1);
    EXPECT_FALSE(t->TimerCanRun);
    EXPECT_EQ(text->text, "00:00");
}

TEST_F(TimerHandlerTest, MillisecondsAreTheLastTwoDigitsOfTheRoundedUpCount) {
    TimerHandler* t = MakeTimer(12.345f, TimerHandler::e_TimeType::Decrement, Format::SS_MS);
    engine::Time::timeScale = 0.0f;  // a zero step computes the parts of the start value
    Frames(1);
    // The count is in thousandths: 12.345 s gives 12345, whose last two digits are 45. Likewise
    // 3.005 s gives 3005 and a bare 5, while its seconds round up to 04.
    EXPECT_EQ(t->MilliSec, 45);
    t->TimeInSec = 3.005f;
    Frames(1);
    EXPECT_EQ(text->text, "04:5s");
}

TEST_F(TimerHandlerTest, CountUpFromZeroStopsAtOnceAndCallsRevive) {
    engine::LogCapture log;
    TimerHandler* t = MakeTimer(0.0f, TimerHandler::e_TimeType::Increment, Format::MM_SS);
    Frames(1);
    EXPECT_FALSE(t->TimerCanRun);
    EXPECT_TRUE(log.Contains("---- Call Revive"));
    EXPECT_EQ(text->text, "");
}

TEST_F(TimerHandlerTest, CountUpFromAPositiveStartRuns) {
    TimerHandler* t = MakeTimer(59.5f, TimerHandler::e_TimeType::Increment, Format::Auto);
    Frames(60);
    EXPECT_TRUE(t->TimerCanRun);
    EXPECT_EQ(t->min, 1);
    // 59.5 plus 60 frames is about 60.5, rounded up to 61 s, so one minute and one second. The
    // digits after the last colon depend on summed float steps and are left out.
    EXPECT_EQ(text->text.substr(0, 6), "01:01:");
}

}  // namespace
