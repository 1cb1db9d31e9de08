// Opening a preferences file of any content, then reading and writing it.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fuzz_support.h"
#include "engine/prefs/player_prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path dir = fs::temp_directory_path() / ("primeval-fuzz-prefs-" + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);  // the last input's file and whatever was moved aside
    fs::create_directories(dir, ec);
    const fs::path file = dir / "prefs.sqlite3";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::PlayerPrefs::Open(file);
    engine::PlayerPrefs::GetInt("Coins", 0);
    engine::PlayerPrefs::GetString("name", "");
    engine::PlayerPrefs::GetFloat("volume", 1.0f);
    engine::PlayerPrefs::SetInt("Coins", 5);
    // A write either lands or is reported (a file of a later format version is read-only).
    if (engine::PlayerPrefs::GetInt("Coins", 0) != 5 && !engine::PlayerPrefs::writesFailed()) __builtin_trap();
    engine::PlayerPrefs::Close();
    return 0;
}
