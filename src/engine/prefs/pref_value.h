// A preference read and written through on every access, for static properties:
//
//   static inline PrefInt mi_TotalCoins{&_sTotalCoins, 0};
//   StaticVariables::mi_TotalCoins += 500;      // reads the store, writes it back at once
//
// The key is held by pointer to a string that lives for the whole run. A property with a range
// reads a stored value outside it as its default, and its arithmetic stops at the range's ends
// (coin totals saturate, never wrap).
#pragma once

#include <algorithm>
#include <climits>
#include <string>

#include "engine/prefs/player_prefs.h"

namespace engine {

class PrefInt {
public:
    constexpr PrefInt(const std::string* key, int defaultValue, int min = INT_MIN, int max = INT_MAX)
        : key_(key), default_(defaultValue), min_(min), max_(max) {}
    operator int() const {
        const int v = PlayerPrefs::GetInt(*key_, default_);
        return v < min_ || v > max_ ? default_ : v;
    }
    PrefInt(const PrefInt&) = default;
    PrefInt& operator=(int v) {
        PlayerPrefs::SetInt(*key_, v);
        return *this;
    }
    // Assigning one preference to another copies the value, never the key.
    PrefInt& operator=(const PrefInt& other) { return *this = static_cast<int>(other); }
    PrefInt& operator+=(int v) { return *this = Clamped(static_cast<long long>(*this) + v); }
    PrefInt& operator-=(int v) { return *this = Clamped(static_cast<long long>(*this) - v); }
    PrefInt& operator++() { return *this += 1; }
    PrefInt& operator--() { return *this -= 1; }
    const std::string& key() const { return *key_; }

private:
    int Clamped(long long v) const { return static_cast<int>(std::clamp<long long>(v, min_, max_)); }

    const std::string* key_;
    int default_;
    int min_, max_;
};

class PrefString {
public:
    PrefString(const std::string* key, std::string defaultValue) : key_(key), default_(std::move(defaultValue)) {}
    operator std::string() const { return get(); }
    std::string get() const { return PlayerPrefs::GetString(*key_, default_); }
    PrefString(const PrefString&) = default;
    PrefString& operator=(const std::string& v) {
        PlayerPrefs::SetString(*key_, v);
        return *this;
    }
    PrefString& operator=(const PrefString& other) { return *this = other.get(); }
    const std::string& key() const { return *key_; }

private:
    const std::string* key_;
    std::string default_;
};

}  // namespace engine
