/*
 * Moves TimeInSec up or down by the frame time and shows it as text: Update picks the sign, Step
 * advances and splits the time, Format lays it out.
 */
#include "game/level/timer_handler.h"

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/time.h"

void TimerHandler::Awake() { _instance = this; }

void TimerHandler::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void TimerHandler::Update() {
    if (m_TimeType == e_TimeType::Decrement) Step(-engine::Time::deltaTime);
    if (m_TimeType == e_TimeType::Increment) Step(engine::Time::deltaTime);
}

void TimerHandler::Step(float signedDelta) {
    // Counting in either direction needs a value above zero. Once it is at or below zero, the next
    // step clears TimerCanRun.
    if (TimeInSec > 0.0f && TimerCanRun) {
        TimeInSec += signedDelta;
        // Rounding up before splitting keeps minutes and seconds consistent: 59.2 s becomes 60,
        // shown as 1 minute 0 seconds rather than 0 and 60.
        int whole = static_cast<int>(std::ceil(TimeInSec));
        min = whole / 60;
        Sec = whole % 60;
        // In float, as the clock keeps it: 12.345 s is 12345 ms here, not 12346.
        MilliSec = static_cast<int>(std::ceil(TimeInSec * 1000.0f)) % 100;
        if (Text_Timer) Text_Timer->text = Format(m_TimeFormat, min, Sec, MilliSec);
    } else if (TimeInSec <= 0.0f && TimerCanRun) {
        TimerCanRun = false;
        if (m_TimeType == e_TimeType::Increment) engine::Debug::Log("---- Call Revive");
    }
}

std::string TimerHandler::Format(e_TimeFormat format, int min, int sec, int milliSec) {
    // Auto becomes a concrete format here: 0 minutes gives SS_MS, 1 or more gives MM_SS_MS.
    if (format == e_TimeFormat::Auto) format = min > 0 ? e_TimeFormat::MM_SS_MS : e_TimeFormat::SS_MS;
    char buf[48];
    switch (format) {
        case e_TimeFormat::SS: std::snprintf(buf, sizeof buf, "%02d", sec); break;
        case e_TimeFormat::SS_MS: std::snprintf(buf, sizeof buf, "%02d:%ds", sec, milliSec); break;
        case e_TimeFormat::MM_SS: std::snprintf(buf, sizeof buf, "%02d:%02d", min, sec); break;
        case e_TimeFormat::MM_SS_MS:
        case e_TimeFormat::Auto: std::snprintf(buf, sizeof buf, "%02d:%02d:%ds", min, sec, milliSec); break;
    }
    return buf;
}
