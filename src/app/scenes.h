// Registers every scene of the game and every object template with the engine.
#pragma once

void RegisterGameScenes();
