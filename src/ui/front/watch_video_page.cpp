/*
 * Switches the watch-to-unlock page on and off and chooses between its unlock button and its
 * unavailable text.
 */
#include "ui/front/watch_video_page.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "ui/front/entrances.h"

void WatchVideoPage::OnDestroy() {
    // Tested first, so a page destroyed late does not clear a newer page's pointer.
    if (Instance == this) Instance = nullptr;
}

void WatchVideoPage::Open(bool videoOffered) {
    gameObject()->SetActive(true);
    engine::SetActive(watchNUnlockBtn, videoOffered);
    if (Text_Unavailable) Text_Unavailable->SetEnabled(!videoOffered);
    if (videoOffered) ButtonPop(watchNUnlockBtn, 0.2f);
    ButtonPop(CloseBtn, 1.0f);
}

void WatchVideoPage::Close() { gameObject()->SetActive(false); }
