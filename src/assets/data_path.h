// Where the game's authored data (data/) is read from: $PRIMEVAL_DATA_DIR when set, else the
// source tree's data folder the program was built from.
#pragma once

#include <filesystem>
#include <string>

namespace content {

std::filesystem::path DataDir();
std::filesystem::path DataPath(const std::string& relative);

}  // namespace content
