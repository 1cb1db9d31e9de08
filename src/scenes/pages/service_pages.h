// The services layer's scene objects: the ad manager, its companion, the ad adapter, the
// reminders, the game service and the web-view bridge on one object; the six reward and prompt
// pages, the game service's pages, the more-games strip, the loading overlay and the test ad
// screen, each page on its own canvas above the scenes' pages (the test ad above everything).
#pragma once

namespace engine {
class GameObject;
}

class AdManager;

// Builds them under `root`, which the caller keeps across scene loads. `menuAtStart` false: the
// run starts in a level, and the start of the application neither gives the welcome gift nor
// loads the menu.
AdManager* BuildServices(engine::GameObject* root, bool menuAtStart);

// The pages (the game service's and the more-games strip among them), the test ad screen and
// the loading overlay alone (which it returns, hidden).
engine::GameObject* BuildServicePages(engine::GameObject* root);

// The ad test page (buttons for each network operation) on its own canvas.
void BuildAdsCheckPage();
