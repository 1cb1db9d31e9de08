// The scenes around the levels: "LoadingScene" (the loading page) and "0_Menu", the front end:
// main menu and settings, level selection, gun shop with its watch-to-unlock page, the gun
// unlock page and the exit prompt, over a studio where the shop's gun turns on its stand.
#pragma once

void BuildLoadingScene();
void BuildMenuScene();
