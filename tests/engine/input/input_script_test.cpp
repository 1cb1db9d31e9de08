/*
 * Checks scripts of timed input events from text to effect. Parse turns lines into events and
 * counts the bad ones, Load refuses files it should not read, and TakeDue hands out the events
 * whose time has come. The last test joins the parts: due events are queued in the input system,
 * an engine frame runs, and the touch phase is read back.
 */
#include "engine/input/input_script.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "support/fixtures.h"

namespace {
using engine::InputScript;
using engine::ScriptEvent;
using Type = engine::InputEvent::Type;

// One script line and what it should parse to. The type counts just for events of kind Input; the
// focus and quit rows fill it with MouseMove, and the loop skips it.
struct LineCase {
    const char* line;
    ScriptEvent::Kind kind;
    Type type;
};

TEST(InputScript, ReadsEveryKindOfEvent) {
    const LineCase cases[] = {
        {"0.5 key down W", ScriptEvent::Kind::Input, Type::KeyDown},
        {"0.5 key up LeftArrow", ScriptEvent::Kind::Input, Type::KeyUp},
        {"1 mouse move 10 20", ScriptEvent::Kind::Input, Type::MouseMove},
        {"1 mouse down 1 10 20", ScriptEvent::Kind::Input, Type::MouseDown},
        {"1 mouse up 0 10 20", ScriptEvent::Kind::Input, Type::MouseUp},
        {"1 mouse wheel -2", ScriptEvent::Kind::Input, Type::MouseWheel},
        {"2 touch down 3 640 360", ScriptEvent::Kind::Input, Type::TouchDown},
        {"2 touch move 3 650 360", ScriptEvent::Kind::Input, Type::TouchMove},
        {"2 touch up 3 650 360", ScriptEvent::Kind::Input, Type::TouchUp},
        {"2 touch cancel 3 650 360", ScriptEvent::Kind::Input, Type::TouchCancel},
        {"3 pad axis lefty -0.25", ScriptEvent::Kind::Input, Type::GamepadAxisMove},
        {"3 pad down south", ScriptEvent::Kind::Input, Type::GamepadButtonDown},
        {"4 focus lost", ScriptEvent::Kind::FocusLost, Type::MouseMove},
        {"4 focus gained", ScriptEvent::Kind::FocusGained, Type::MouseMove},
        {"9 quit   # the end", ScriptEvent::Kind::Quit, Type::MouseMove},
    };
    for (const LineCase& c : cases) {
        InputScript script = InputScript::Parse(c.line, "case");
        ASSERT_EQ(script.errors(), 0) << c.line;
        ASSERT_EQ(script.events().size(), 1u) << c.line;
        EXPECT_EQ(script.events()[0].kind, c.kind) << c.line;
        if (c.kind == ScriptEvent::Kind::Input) {
            EXPECT_EQ(script.events()[0].input.type, c.type) << c.line;
        }
    }
    InputScript touch = InputScript::Parse("2.25 touch down 3 640 360", "t");
    EXPECT_DOUBLE_EQ(touch.events()[0].time, 2.25);
    // The number after the action is the finger id, and the two after it are the position.
    EXPECT_EQ(touch.events()[0].input.finger, 3);
    EXPECT_EQ(touch.events()[0].input.position, glm::vec2(640, 360));
}

TEST(InputScript, BadLinesAreNamedAndSkippedAndTheRestPlays) {
    engine::LogCapture log;
    // Of the 13 lines, the comment and the blank one are no errors, ten are bad and one plays.
    // Among the bad ones are a negative time, a mouse button 7, an axis value of 3 and a time of
    // 1e300.
    InputScript script = InputScript::Parse(
        "# warm-up\n"
        "\n"
        "0.1 key down Spacebar\n"
        "soon key down W\n"
        "-1 key down W\n"
        "0.2 mouse down 7 1 1\n"
        "0.3 touch down 1 x 2\n"
        "0.4 pad axis leftx 3\n"
        "0.5 wave hello\n"
        "0.6 key down W\n"
        "0.7 touch down 9223372036854775808 1 1\n"  // no finger id holds it
        "0.8 mouse wheel 1e300\n"                   // nor a float
        "1e300 quit\n",
        "walk.txt");
    EXPECT_EQ(script.errors(), 10);
    ASSERT_EQ(script.events().size(), 1u);
    EXPECT_EQ(script.events()[0].input.key, engine::KeyCode::W);
    // The line numbers count comments and blank lines too, so the first bad line is number 3.
    EXPECT_TRUE(log.ContainsPart("walk.txt:3: unknown key 'Spacebar'"));
    EXPECT_TRUE(log.ContainsPart("walk.txt:4: time must be seconds"));
    EXPECT_TRUE(log.ContainsPart("walk.txt:9: unknown device 'wave'"));
}

TEST(InputScript, EventsComeDueByTimeInFileOrderForEqualTimes) {
    // A stands after B in the file but comes first by time. B and C share a time and must keep
    // their file order.
    InputScript script = InputScript::Parse("1.0 key down B\n0.5 key down A\n1.0 key down C\n", "s");
    std::vector<ScriptEvent> due;
    script.TakeDue(0.49, due);
    EXPECT_TRUE(due.empty());
    // An event is due at exactly its own time, not just after it.
    script.TakeDue(0.5, due);
    ASSERT_EQ(due.size(), 1u);
    // 60 frames of 1/60 s summed in floats land a hair off 1.0; the event still comes in frame 60.
    float t = 0.0f;
    for (int i = 0; i < 60; ++i) t += 1.0f / 60.0f;
    script.TakeDue(t, due);
    // TakeDue appends: A is still at the front from the call before, and B and C follow it.
    ASSERT_EQ(due.size(), 3u);
    EXPECT_EQ(due[1].input.key, engine::KeyCode::B);
    EXPECT_EQ(due[2].input.key, engine::KeyCode::C);
    EXPECT_TRUE(script.finished());
}

// A path that Load must refuse, with the reason expected in the log. The name becomes the last
// part of the test's name, so it may hold letters and digits but no spaces.
struct UnreadableCase {
    const char* name;
    std::string path;
    const char* why;
};

class UnreadableScript : public ::testing::TestWithParam<UnreadableCase> {};

// Each is refused with its reason before anything is read: a device never ends, a folder would
// read as an empty script.
TEST_P(UnreadableScript, IsRefusedWithAnErrorLine) {
    engine::LogCapture log;
    EXPECT_FALSE(InputScript::Load(GetParam().path).has_value());
    EXPECT_TRUE(log.ContainsPart("input script " + GetParam().path + ": " + GetParam().why));
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableScript,
                         ::testing::Values(UnreadableCase{"Missing", "/nonexistent/walk.txt", "cannot be read"},
                                           UnreadableCase{"Folder", "/tmp", "is not a regular file"},
                                           UnreadableCase{"EndlessDevice", "/dev/zero", "is not a regular file"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InputScript, AnOversizedFileIsRefused) {
    testing_support::TempDir dir;
    const std::filesystem::path file = dir / "big.txt";
    // Creates an empty file and closes it at once, since resize_file needs one that exists.
    std::ofstream{file};
    // Grows the file to one byte over the limit without writing 16 MB of data.
    std::filesystem::resize_file(file, InputScript::kMaxScriptBytes + 1);
    engine::LogCapture log;
    EXPECT_FALSE(InputScript::Load(file).has_value());
    EXPECT_TRUE(log.ContainsPart("is larger than 16 MB"));
}

TEST(InputScript, DrivesTheInputLikeADevice) {
    engine::Engine engine;
    engine::InputSystem input;
    InputScript script = InputScript::Parse("0.01 touch down 5 100 100\n0.03 touch move 5 130 100\n0.06 touch up 5 130 100\n", "s");
    std::vector<engine::TouchPhase> phases;
    for (int frame = 1; frame <= 5; ++frame) {
        // A new list each frame, because TakeDue appends: a list kept across frames would queue
        // the earlier events again.
        std::vector<ScriptEvent> due;
        // Frame 1 ends at 0.017 s and takes the touch down, frame 2 at 0.033 s the move, frame 3
        // at 0.05 s nothing, and frame 4 at 0.067 s the touch up. In frame 5 the touch is gone,
        // which leaves four phases.
        script.TakeDue(frame / 60.0, due);
        for (const ScriptEvent& e : due) input.Queue(e.input);
        // The events are queued before the frame runs, so their phase shows in that same frame.
        engine.Frame(1.0f / 60.0f);
        if (engine::Input::touchCount() > 0) phases.push_back(engine::Input::GetTouch(0).phase);
    }
    using P = engine::TouchPhase;
    EXPECT_EQ(phases, (std::vector<P>{P::Began, P::Moved, P::Stationary, P::Ended}));
}

}  // namespace
