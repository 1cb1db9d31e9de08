// Reading authored JSON data with errors that name the file and the field.
//
//   JsonFields in(doc, "data/guns.json");
//   JsonFields gun = in.Child("sniper", 3);            // "sniper[3]"
//   int price = gun.Int("price", 0, 1'000'000);        // range checked
//   if (!in.ok()) { report in.errors() }
//
// Every read of a missing or ill-typed field records one error and returns a safe value, so a
// loader reads the whole file and reports every fault at once.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace content {

class JsonFields {
public:
    JsonFields(const nlohmann::json& node, std::string file);

    bool ok() const { return errors_->empty(); }
    const std::vector<std::string>& errors() const { return *errors_; }
    const nlohmann::json& node() const { return *node_; }

    bool Has(const std::string& key) const;
    int Int(const std::string& key, int min, int max);
    float Float(const std::string& key, float min, float max);
    bool Bool(const std::string& key);
    std::string String(const std::string& key, bool allowEmpty = false);
    // One of `choices`; returns its index (0 when missing or unknown).
    int Choice(const std::string& key, const std::vector<std::string>& choices);
    // A "#rrggbb" colour, as 0..1 components.
    std::vector<float> Colour(const std::string& key);
    std::vector<float> FloatArray(const std::string& key, size_t count);
    std::vector<int> IntArray(const std::string& key, int min, int max);

    // A nested object, or element `index` of an array field; a missing one is an error and
    // reads as an empty object.
    JsonFields Child(const std::string& key);
    JsonFields Child(const std::string& key, size_t index);
    size_t ArraySize(const std::string& key);  // 0 (and an error) when not an array

    void Error(const std::string& key, const std::string& message);

private:
    JsonFields(const nlohmann::json* node, std::string file, std::string path, std::shared_ptr<std::vector<std::string>> errors);
    const nlohmann::json* Field(const std::string& key, const char* expected);
    std::string Place(const std::string& key) const;

    const nlohmann::json* node_;
    std::string file_;
    std::string path_;
    std::shared_ptr<std::vector<std::string>> errors_;
};

// A JSON number as a float; false when it is no number or lies beyond a float's range.
bool JsonFloat(const nlohmann::json& v, float& out);

// Bounds on what a data file may hold; beyond them the document is refused as a whole.
inline constexpr size_t kMaxJsonBytes = 4u << 20;
inline constexpr int kMaxJsonDepth = 32;
inline constexpr size_t kMaxJsonString = 4096;
inline constexpr size_t kMaxJsonErrors = 50;  // errors kept per file; the rest are counted in one line

// Parses a whole file. On failure returns null and sets `error` ("file: line L: ...").
std::unique_ptr<nlohmann::json> ReadJsonFile(const std::string& path, std::string& error);
// The same for text in memory; `source` names it in the error.
std::unique_ptr<nlohmann::json> ParseJson(std::string_view text, const std::string& source, std::string& error);

}  // namespace content
