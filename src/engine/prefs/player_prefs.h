// The preferences store: int, float and string values by key, in one SQLite file.
//
// Every Set outside a Transaction is committed (and synced) before it returns, so a process
// killed right after loses nothing; the Sets inside a Transaction are committed together when
// the outermost one ends, so a change of several keys made as one event is kept whole or not
// at all.
//
// Opening tells damage from trouble. A file that is really damaged (not a database, failing its
// integrity check, or holding a prefs table of another layout) is moved aside (never
// overwritten) with an error line, and the game goes on with defaults in a fresh file. A file
// that is only busy is waited for within a bound. A file that is busy past the bound, read-only,
// or cannot be written (a full disk) is kept as it is: the run reads a copy of it in memory when
// it can, says so in one line, and writesFailed() reports that its changes were not stored.
// Until Open is called values live in memory for the run.
//
// A Get with a type other than the stored one returns the default, as for a missing key; so
// does a stored number beyond the range of the asked type.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::PlayerPrefs {

inline constexpr std::chrono::milliseconds kBusyWait{3000};

// Opens (creating when missing) the store at `file`; its folder is created too. Returns false
// when the run cannot store its changes in the file (see above). `busyWait` bounds the wait for
// a file another process holds.
bool Open(const std::filesystem::path& file, std::chrono::milliseconds busyWait = kBusyWait);
void Close();
bool persistent();                       // changes go to the file
const std::filesystem::path& path();     // empty when in memory
// True when, since Open, a change could not be stored in the file (it was unusable, or a
// write failed); cleared by Open and Close.
bool writesFailed();

// Groups the Sets and Deletes of one event into one SQLite transaction. Scopes nest; the
// outermost one commits when it ends.
class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
};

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
