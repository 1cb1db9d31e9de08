// Registers every scene of the game and every object template with the engine.
#pragma once

// `level` 1..20 starts the run in that level (a test start); 0 in the stored current level.
void RegisterGameScenes(int level = 0);
