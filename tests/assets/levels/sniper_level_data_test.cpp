// Every sniper level can be won: in X-ray and weak-point levels a dinosaur's own colliders are
// off from its first frame, so each walker there must show an organ through the X-ray view or
// have weak points to break; fliers keep their colliders.
#include <gtest/gtest.h>

#include "assets/levels/level_defs.h"

TEST(SniperLevelData, EveryWalkerOfAnXRayLevelWithoutWeakPointsShowsAnOrgan) {
    for (const content::LevelDef& level : content::Levels()) {
        if (!level.sniper || !level.xray || level.weakpoints) continue;
        for (const content::DinoPlacementDef& dino : level.dinos) {
            if (dino.flying()) continue;
            EXPECT_TRUE(dino.heart || dino.lungs || dino.brain) << "level " << level.level << ": the " << dino.species << " at ("
                                                                << dino.position.x << ", " << dino.position.y << ") cannot be hit";
        }
    }
}
