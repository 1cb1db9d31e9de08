// The preferences store: int, float and string values by key, in one SQLite file.
//
// Every Set is committed (and synced) before it returns, so a process killed right after loses
// nothing. A file that cannot be read as a preferences store is moved aside (never overwritten)
// with an error line and the game goes on with defaults in a fresh file. Until Open is called,
// and when no file can be used at all, values live in memory for the run.
//
// A Get with a type other than the stored one returns the default, as for a missing key.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::PlayerPrefs {

// Opens (creating when missing) the store at `file`; its folder is created too. Returns false
// when the store runs in memory because no file could be used.
bool Open(const std::filesystem::path& file);
void Close();
bool persistent();                       // backed by a file
const std::filesystem::path& path();     // empty when in memory

int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0.0f);
std::string GetString(std::string_view key, std::string_view defaultValue = "");
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
bool HasKey(std::string_view key);
// The stored value as text, whatever its type; none when the key is missing.
std::optional<std::string> GetText(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

}  // namespace engine::PlayerPrefs
