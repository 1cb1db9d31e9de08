// The program around the game: data folder, preferences, scenes, and the frame loop.
#pragma once

#include <filesystem>

#include "app/options.h"

// $XDG_DATA_HOME/primeval, else ~/.local/share/primeval, unless the options name a folder.
std::filesystem::path ResolveDataDir(const AppOptions& options);

// Runs the game until it quits or the frame budget is spent. Returns the process exit code.
int RunGame(const AppOptions& options);
