// A boot scene's services without their pictures: the ad manager, its companion and the adapter
// over the desktop test networks (no latency, nothing filled until a case says so), the test ad
// screen and the reward pages, with the device online and links handed to nobody.
#pragma once

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "services/ad_controller.h"
#include "services/ad_manager.h"
#include "services/callbacks_controller.h"
#include "services/reward_pages.h"
#include "services/service_settings.h"
#include "services/test_ad_screen.h"
#include "support/fixtures.h"

namespace testing_support {

class ServicesTest : public EngineTest {
protected:
    ServicesTest();
    ~ServicesTest() override;

    // Builds the services and runs their first frame. `menuAtStart` false: a test start, no
    // welcome gift and no menu.
    void Boot(bool menuAtStart = false);
    // Sets one test network's fill ("Admob", "IronSource", "Unity") and any other setting.
    static void Set(const std::string& key, const std::string& value) { ServiceSettings::Override(key, value); }
    static void Fill(const std::string& network, bool on) { Set("testAds." + network + ".fill", on ? "true" : "false"); }
    // Loads what the adapter pre-loads (Admob interstitial and video, IronSource interstitial; the
    // IronSource video and Unity load by themselves) and lets the loads finish.
    void Preload();
    // The network whose test ad is on screen ("" for none).
    std::string Showing() const;
    // Plays the test ad on screen to its end and closes it, or skips it.
    void WatchToEnd();
    void Skip();

    AdManager* ads = nullptr;
    AdController* adapter = nullptr;
    CallbacksController* callbacks = nullptr;
    TestAdScreen* screen = nullptr;
    std::vector<std::string> opened;  // links handed to the browser
    engine::LogCapture log;
};

}  // namespace testing_support
