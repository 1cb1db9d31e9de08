// The save under kill -9: a child process pays level after level through the game's own
// payment (the unlock and the coins) and is killed, at random moments and at each write or
// sync of the store. After every kill the save must open without being moved aside, pass
// SQLite's integrity check, and hold the state after a whole number of payments: never an
// unlock without its coins, never a payment that had returned lost.
//
// PRIMEVAL_STRESS_KILLS=N sets the number of random kills (scripts/stress); the figures are
// printed as one line.
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/state/static_variables.h"
#include "support/faulty_store.h"
#include "support/fixtures.h"
#include "ui/level/in_game_ui_handler.h"

namespace {
namespace fs = std::filesystem;
using SV = StaticVariables;

// Coins after the payments that brought the unlock to `unlocked`: level L pays 100 * L.
int CoinsFor(int unlocked) { return 50 * (unlocked - 1) * unlocked; }

// What the child has finished, shared with the parent.
struct Progress {
    volatile int unlocked;  // the unlock after the last payment that returned
};

struct Figures {
    int kills = 0, corrupt = 0, lost = 0, half = 0, movedAside = 0;
    long payments = 0;  // at least this many payments and fresh starts were stored amid the kills
};

class FaultInjection : public ::testing::Test {
protected:
    FaultInjection() {
        progress_ = static_cast<Progress*>(mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
        progress_->unlocked = 1;
    }
    ~FaultInjection() override { munmap(progress_, sizeof(Progress)); }

    fs::path file() const { return dir_ / "prefs.sqlite3"; }

    // The child: pays levels 1..19 through the level-complete screen's payment, then starts
    // over from nothing; killAtWrite > 0 ends it at that write or sync.
    [[noreturn]] void Pay(long killAtWrite) {
        engine::Debug::SetEcho(false);
        testing_support::FaultyStoreFiles faulty;
        engine::PlayerPrefs::Open(file());
        faulty.faults().killAtWrite = killAtWrite;
        engine::Engine engine;
        auto* ui = engine::GameObject::Create("Canvas_InGame")->AddComponent<InGameUIHandler>();
        for (;;) {
            const int unlocked = SV::mi_UnlockedLevels;
            if (unlocked >= 20) {
                engine::PlayerPrefs::DeleteAll();
                progress_->unlocked = 1;
                continue;
            }
            SV::mi_CurrentLevel = unlocked;
            ui->Show_LCProperties();
            progress_->unlocked = unlocked + 1;
        }
    }

    // Runs one child until it dies (killAtWrite) or is killed after `after`; then checks the save.
    void KillAndCheck(long killAtWrite, std::chrono::microseconds after, Figures& f) {
        const int before = progress_->unlocked;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) Pay(killAtWrite);
        if (killAtWrite <= 0) {
            std::this_thread::sleep_for(after);
            kill(child, SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself";
        ++f.kills;
        Check(before, f);
    }

    void Check(int before, Figures& f) {
        // A child killed before the store made its file has stored nothing: that is a whole
        // (empty) save, not a corrupt one.
        if (fs::exists(file())) {
            sqlite3* db = nullptr;
            bool intact = sqlite3_open_v2(file().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
            const std::string verdict = intact ? Scalar(db, "PRAGMA integrity_check") : "";
            if (verdict != "ok") std::printf("integrity check after a kill: \"%s\" (%s)\n", verdict.c_str(), sqlite3_errmsg(db));
            intact = intact && verdict == "ok";
            sqlite3_close(db);
            if (!intact) ++f.corrupt;
        }

        engine::LogCapture log;
        engine::Debug::SetEcho(false);
        if (!engine::PlayerPrefs::Open(file()) || log.ContainsPart("moved to")) ++f.movedAside;
        const int unlocked = SV::mi_UnlockedLevels, coins = SV::mi_TotalCoins;
        engine::PlayerPrefs::Close();
        engine::Debug::SetEcho(true);
        if (coins != CoinsFor(unlocked)) ++f.half;
        // The stored state is the last one reported or the one after it (a payment or a fresh
        // start that committed just before the kill); it never falls behind what had returned.
        const int reported = progress_->unlocked;
        f.payments += (unlocked - before + 20) % 20;  // a round is 19 payments and a fresh start
        const bool next = unlocked == reported + 1 || (reported == 20 && unlocked == 1);
        if (unlocked != reported && !next) ++f.lost;
        progress_->unlocked = unlocked;
    }

    static std::string Scalar(sqlite3* db, const char* sql) {
        sqlite3_stmt* s = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            out = text ? text : "";
        }
        sqlite3_finalize(s);
        return out;
    }

    static void Report(const char* how, const Figures& f) {
        std::printf("fault injection (%s): kills %d amid %ld payments, corrupt %d, moved aside %d, lost %d, half-applied %d\n", how,
                    f.kills, f.payments, f.corrupt, f.movedAside, f.lost, f.half);
        EXPECT_EQ(f.corrupt, 0);
        EXPECT_EQ(f.movedAside, 0);
        EXPECT_EQ(f.lost, 0);
        EXPECT_EQ(f.half, 0);
    }

    testing_support::TempDir dir_;
    Progress* progress_;
};

TEST_F(FaultInjection, AKillAtEachWriteOfTheStoreLeavesWholePayments) {
    Figures f;
    // The first writes make the file; the later ones fall inside payments and fresh starts.
    for (long write = 1; write <= 120 && !HasFatalFailure(); write += (write < 40 ? 1 : 7)) KillAndCheck(write, {}, f);
    Report("at each write", f);
}

TEST_F(FaultInjection, AKillAtRandomMomentsLeavesWholePayments) {
    const char* stress = std::getenv("PRIMEVAL_STRESS_KILLS");
    const int kills = stress ? std::max(1, std::atoi(stress)) : 25;
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> micros(0, 40000);
    Figures f;
    KillAndCheck(0, {}, f);  // at once, before the store has made its file (a loaded machine did this by chance)
    for (int i = 0; i < kills && !HasFatalFailure(); ++i) KillAndCheck(0, std::chrono::microseconds(micros(random)), f);
    Report("at random moments", f);
}

}  // namespace
