// The boot scene's services with the reminders, the game service and the web-view bridge: the
// controllers on the managers' object, the game service's pages, a three-entry more-games strip
// and a social panel, the local game service over a fresh file and the push client not started. Toasts are kept in `toasts`.
#pragma once

#include <string>
#include <vector>

#include "services/game_service_pages.h"
#include "services/lc_more_games.h"
#include "services/local_game_service.h"
#include "services/local_push_scheduler.h"
#include "services/notification_controller.h"
#include "services/play_services_controller.h"
#include "services/services_fixture.h"
#include "services/social_btns_controller.h"
#include "services/web_view_controller.h"

namespace testing_support {

class GameServicesTest : public ServicesTest {
protected:
    GameServicesTest();
    ~GameServicesTest() override;

    // `testStart`: the run starts in a level (no menu visit signs in).
    void BootAll(bool testStart = false);
    // A new process: the services are built again over the same stores (the preferences and
    // the game service's file); the push client and sign-in start afresh.
    void Restart(bool testStart = false);
    // Moves the clock of the scheduler and the pages by `hours` from the machine's.
    static void ClockAt(double hours) { Set("reminders.clockOffsetHours", std::to_string(hours)); }

    NotificationController* notifications = nullptr;
    PlayServicesController* play = nullptr;
    WebViewController* web = nullptr;
    LCMoreGames* strip = nullptr;
    SocialBtnsController* social = nullptr;
    std::vector<std::string> toasts;
};

}  // namespace testing_support
