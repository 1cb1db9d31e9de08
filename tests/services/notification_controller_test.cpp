// Reminders: the series across restarts, the texts in turn, the request the push client gets,
// and the rewards of opened reminders, paid once (a reminder that fell due while the game was
// closed is paid at the next start, and never again).
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/player_prefs.h"
#include "game/state/static_variables.h"
#include "services/game_services_fixture.h"

namespace {

using testing_support::GameServicesTest;
using Clock = LocalPushScheduler::Clock;

// Negative for a time already past. It counts from the scheduler's clock, so after ClockAt(50) the
// hours run from the shifted now, not from the machine's.
double HoursFromNow(Clock::time_point t) { return std::chrono::duration<double, std::ratio<3600>>(t - LocalPushScheduler::Now()).count(); }

// Run takes one process from its boot to the push client's start, and DueHours reads back what is
// then waiting. A second Run keeps the stored preferences, so it sees the series the first one
// left.
class Reminders : public GameServicesTest {
protected:
    // A run of the game that reaches the push client's start.
    void Run(double clockHours) {
        // Set before the boot, so that everything the start does already sees the moved time.
        ClockAt(clockHours);
        // The pointer is null until the first BootAll, so the first Run boots and each later one
        // restarts.
        if (notifications) Restart();
        else BootAll();
        notifications->initOneSignalLocally();
    }
    // The hours from now at which the waiting reminders fall due.
    std::vector<long> DueHours() const {
        // Rounding hides the moments that pass between scheduling and reading: 47.9999 hours
        // counts as 48.
        std::vector<long> out;
        for (const auto& p : LocalPushScheduler::Get().pending()) out.push_back(std::lround(HoursFromNow(p.due)));
        return out;
    }
};

// [SECTION] the series

struct SeriesRow {
    const char* name;
    // Reminders in a full series, 48 hours apart in this test.
    int length;
    double secondRunAt;                // hours after the first run
    std::vector<long> dueAfterSecond;  // hours from the second run at which reminders wait
};

class ReminderSeries : public Reminders, public ::testing::WithParamInterface<SeriesRow> {};

TEST_P(ReminderSeries, AnEarlyReturnAddsNoSecondSeries) {
    const SeriesRow& row = GetParam();
    Set("reminders.duration", "48");
    Set("reminders.TotalNotivationsCount", std::to_string(row.length));
    Set("reminders.coins", "[0, 0, 0]");
    Run(0);
    std::vector<long> first;
    // A length of 3 gives 48, 96 and 144.
    for (int n = 1; n <= row.length; ++n) first.push_back(48L * n);
    EXPECT_EQ(DueHours(), first);
    Run(row.secondRunAt);
    // The first series' reminders still ahead (those past were delivered), and what it added.
    EXPECT_EQ(DueHours(), row.dueAfterSecond);
}

// A series gains one reminder when its end lies more than 48 hours ahead or has passed, and none
// when it is nearer. At 10 h the only reminder is 38 h away, so nothing is added. At 50 h it has
// passed and a new one waits at 48. At 40 h into three, 48, 96 and 144 have become 8, 56 and 104,
// and 104 + 48 = 152 is added. At 100 h just 144 - 100 = 44 is left, so nothing is added.
INSTANTIATE_TEST_SUITE_P(Reminders, ReminderSeries,
                         ::testing::Values(SeriesRow{"TenHoursLaterNothing", 1, 10, {38}},
                                           SeriesRow{"FiftyHoursLaterOneMore", 1, 50, {48}},
                                           // more than one period ahead: the series always gains one
                                           SeriesRow{"FortyHoursIntoThreeOneMore", 3, 40, {8, 56, 104, 152}},
                                           SeriesRow{"OneLeftNothing", 3, 100, {44}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Reminders, WithOnePeriodAndAHalfLeftTheSeriesIsToppedUpFromTheRoundedEnd) {
    // H = 100 with duration 48 and a series of 3: r = 100, extra = 44, n = 0; one request is
    // still posted, due 48 h after lasttime = now + 144 h - 44 h.
    Set("reminders.TotalNotivationsCount", "3");
    BootAll();
    // Marks the run as not the first, so the stored end time below is taken into account instead
    // of a full new series being started.
    engine::PlayerPrefs::SetString("firstTime", "false");
    // Just the end time is stored, with no reminders behind it, so whatever waits afterwards was
    // added by this start.
    engine::PlayerPrefs::SetString("NotificationTime", UniversalFullTime(LocalPushScheduler::Now() + std::chrono::hours(100)));
    // Drops the lines of the boot, so the checks below see the start of the client alone.
    log.Clear();
    notifications->initOneSignalLocally();
    EXPECT_TRUE(log.Contains("extraTime=44"));
    EXPECT_TRUE(log.Contains("Notification setCount 22222=0"));
    EXPECT_EQ(DueHours(), std::vector<long>{148});
    // The stored end moves on with the added reminder, 100 + 48, and a later run counts from
    // there.
    EXPECT_EQ(std::lround(HoursFromNow(*ParseUniversalFullTime(engine::PlayerPrefs::GetString("NotificationTime")))), 148);
}

TEST_F(Reminders, TheTextsAreUsedInTurnAcrossSeries) {
    Set("reminders.TotalNotivationsCount", "4");
    Set("reminders.texts", R"(["one", "two", "three"])");
    Set("reminders.coins", "[0, 0, 150]");
    Run(0);
    std::vector<std::string> texts;
    std::vector<nlohmann::json> data;
    for (const auto& p : LocalPushScheduler::Get().pending()) texts.push_back(p.text), data.push_back(p.data);
    // Four reminders over three texts: the fourth wraps round to the first.
    EXPECT_EQ(texts, (std::vector<std::string>{"one", "two", "three", "one"}));
    // An amount of 0 leaves the reminder with no data at all, while 150 travels as the string
    // "150".
    EXPECT_TRUE(data[0].is_null());
    EXPECT_EQ(data[2], nlohmann::json({{"coins", "150"}}));
    // Four texts used out of three leave the stored position at 4 - 3 = 1.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LastUsedNotificationID"), 1);
}

TEST_F(Reminders, NothingIsScheduledBeforeTheClientHasStarted) {
    BootAll();
    notifications->SetNotification(1);
    EXPECT_TRUE(log.Contains("Error Device not recognised"));
    EXPECT_TRUE(LocalPushScheduler::Get().pending().empty());
    // A refused request must not store an end time, or a later run would count from a series that
    // was never posted.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("NotificationTime"));
}

TEST_F(Reminders, TheBuiltInIdOfTheCategoryStartsTheClientAndARequestNotForThisDeviceFails) {
    BootAll();
    notifications->initOneSignalLocally();
    EXPECT_TRUE(LocalPushScheduler::Get().started());
    bool failed = false;
    // The flag is checked with no frame in between, so the failure callback has to run before
    // PostNotification returns.
    LocalPushScheduler::Get().PostNotification(
        {{"contents", {{"en", "x"}}}, {"include_player_ids", {"someone-else"}}, {"send_after", UniversalFullTime(Clock::now())}}, nullptr,
        [&](const nlohmann::json&) { failed = true; });
    EXPECT_TRUE(failed);
}

TEST_F(Reminders, ADamagedStoredScheduleIsAnErrorAndANewSeriesStarts) {
    Set("reminders.TotalNotivationsCount", "1");
    engine::PlayerPrefs::SetString("firstTime", "false");
    engine::PlayerPrefs::SetString("NotificationTime", "next Tuesday");
    // One entry has fields of the wrong types and the other is no object; each must be dropped
    // without stopping the start.
    engine::PlayerPrefs::SetString("PushQueue", R"([{"due": "soon", "text": 5}, "junk"])");
    Run(0);
    EXPECT_TRUE(log.ContainsPart("NotificationTime is not a date-time"));
    EXPECT_TRUE(log.ContainsPart("a stored reminder that is not one is dropped"));
    // With no usable end time the series is counted from now, so its one reminder waits at 48.
    EXPECT_EQ(DueHours(), std::vector<long>{48});
}

// [SECTION] rewards

TEST_F(Reminders, AReminderThatFellDueWhileClosedIsPaidAtTheNextStartOnce) {
    Set("reminders.TotalNotivationsCount", "1");
    Set("reminders.texts", R"(["Free coins are waiting!"])");
    Set("reminders.coins", "[150]");
    Run(0);
    const int before = StaticVariables::mi_TotalCoins;
    Run(49);  // closed past the reminder's time
    EXPECT_EQ(StaticVariables::mi_TotalCoins, before + 150);
    EXPECT_TRUE(log.Contains("coins=150"));
    EXPECT_TRUE(CoinsAddedPopUp::instance->gameObject()->activeSelf()) << "the coins-added popup";
    // The run at 49 h queued its own reminder for 49 + 48 = 97 h, which is not yet due at 60 h. A
    // second payment here could therefore come only from the old reminder.
    Run(60);
    EXPECT_EQ(StaticVariables::mi_TotalCoins, before + 150) << "paid once";
}

TEST_F(Reminders, AReminderFallingDueWhileTheGameRunsIsAToastAndPaid) {
    Set("reminders.TotalNotivationsCount", "1");
    Set("reminders.texts", R"(["The raptors are restless"])");
    Set("reminders.coins", "[75]");
    Run(0);
    const int before = StaticVariables::mi_TotalCoins;
    // Half an hour past the due time, with no restart; the frames that follow give the running
    // game its turns to notice.
    ClockAt(48.5);
    Frames(70);
    EXPECT_EQ(toasts, std::vector<std::string>{"The raptors are restless"});
    EXPECT_TRUE(log.Contains("GameControllerExample:HandleNotificationReceived: The raptors are restless"));
    EXPECT_EQ(StaticVariables::mi_TotalCoins, before + 75);
    // The series is topped up when the client starts, so a delivery during the run leaves the
    // queue empty.
    EXPECT_EQ(DueHours(), std::vector<long>{});
}

struct CoinsRow {
    const char* name;
    nlohmann::json data;
    // Coins the total must grow by; 0 where the data has to be ignored.
    int paid;
};

class ReminderCoins : public GameServicesTest, public ::testing::WithParamInterface<CoinsRow> {};

TEST_P(ReminderCoins, OnlyAWholeNumberOfCoinsIsPaid) {
    BootAll();
    const int before = StaticVariables::mi_TotalCoins;
    // Called directly, without the scheduler, so just the reading of the data is under test.
    NotificationController::HandleNotificationOpened({"body", GetParam().data, "Notification"});
    EXPECT_EQ(StaticVariables::mi_TotalCoins, before + GetParam().paid);
}

// "15O" ends in a letter, so reading the leading digits and paying 15 would be wrong. 99999999999
// does not fit a 32-bit int and must not wrap into some other amount. A null value stands for a
// reminder without data.
INSTANTIATE_TEST_SUITE_P(Reminders, ReminderCoins,
                         ::testing::Values(CoinsRow{"Coins", {{"coins", "150"}}, 150}, CoinsRow{"NotANumber", {{"coins", "15O"}}, 0},
                                           CoinsRow{"TooBig", {{"coins", "99999999999"}}, 0}, CoinsRow{"NoData", nullptr, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
