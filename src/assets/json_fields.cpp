/*
 * Reads typed settings out of parsed JSON and gathers faults as text instead of stopping at the
 * first. The getters look a field up, check its kind and range, and on a fault log a line and
 * return a usable fallback, so the caller can read on and look at the errors at the end. Child
 * readers carry a longer path but share the root's error list. Readers hold a pointer into the
 * document, which must outlive them. ParseJson and ReadJsonFile produce that document, or null and
 * an error text.
 */
#include "assets/json_fields.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace content {

namespace {
// Takes the place of a child that is absent or of the wrong kind. Being static, it stays valid for
// the readers that point at it.
const nlohmann::json& Empty() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

// What a field holds, for an error line: short scalars as written, anything else by its kind
// (a nested or long value is never printed whole).
std::string Found(const nlohmann::json& v) {
    if (v.is_object()) return "an object";
    if (v.is_array()) return "a list";
    if (v.is_string() && v.get_ref<const std::string&>().size() > 40) return "a long text";
    return v.dump();
}

struct TooDeep : std::runtime_error {
    using std::runtime_error::runtime_error;
};
}  // namespace

bool JsonFloat(const nlohmann::json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // Tested as a double, before narrowing: 1e39 is a finite double but lies above the largest
    // float, about 3.4e38. On false, out is left as it was.
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

JsonFields::JsonFields(const nlohmann::json& node, std::string file)
    : JsonFields(&node, std::move(file), "", std::make_shared<std::vector<std::string>>()) {}

JsonFields::JsonFields(const nlohmann::json* node, std::string file, std::string path,
                       std::shared_ptr<std::vector<std::string>> errors)
    : node_(node), file_(std::move(file)), path_(std::move(path)), errors_(std::move(errors)) {}

std::string JsonFields::Place(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

void JsonFields::Error(const std::string& key, const std::string& message) {
    // Once the list is full, one closing line is added. That takes the size past kMaxJsonErrors,
    // so further faults match neither branch.
    if (errors_->size() < kMaxJsonErrors) errors_->push_back(file_ + ": " + Place(key) + ": " + message);
    else if (errors_->size() == kMaxJsonErrors) errors_->push_back(file_ + ": more faults than these; the rest are not listed");
}

bool JsonFields::Has(const std::string& key) const { return node_->is_object() && node_->contains(key); }

const nlohmann::json* JsonFields::Field(const std::string& key, const char* expected) {
    // operator[] on a const object must not be given an absent key, so this comes first. A null
    // result has already been logged, and callers just return their fallback.
    if (!Has(key)) {
        Error(key, std::string("missing (expected ") + expected + ")");
        return nullptr;
    }
    return &(*node_)[key];
}

int JsonFields::Int(const std::string& key, int min, int max) {
    const nlohmann::json* v = Field(key, "a whole number");
    if (!v) return min;
    // A number written as 3.0 is refused too, since the parser stores it as floating point.
    if (!v->is_number_integer()) {
        Error(key, "expected a whole number, found " + Found(*v));
        return min;
    }
    long long n = v->get<long long>();
    // Compared as long long, before narrowing: 5000000000 with a max of 100 is logged and returned
    // as 100, not as a wrapped int.
    if (n < min || n > max) {
        Error(key, std::to_string(n) + " is outside " + std::to_string(min) + ".." + std::to_string(max));
        return n < min ? min : max;
    }
    return static_cast<int>(n);
}

float JsonFields::Float(const std::string& key, float min, float max) {
    const nlohmann::json* v = Field(key, "a number");
    if (!v) return min;
    if (!v->is_number()) {
        Error(key, "expected a number, found " + Found(*v));
        return min;
    }
    double d = v->get<double>();
    // Written as a negation so that a NaN, which fails both comparisons, counts as outside.
    if (!(d >= min && d <= max)) {
        std::ostringstream msg;
        msg << d << " is outside " << min << ".." << max;
        Error(key, msg.str());
        return d < min ? min : max;
    }
    return static_cast<float>(d);
}

bool JsonFields::Bool(const std::string& key) {
    const nlohmann::json* v = Field(key, "true or false");
    if (!v) return false;
    if (!v->is_boolean()) {
        Error(key, "expected true or false, found " + Found(*v));
        return false;
    }
    return v->get<bool>();
}

std::string JsonFields::String(const std::string& key, bool allowEmpty) {
    const nlohmann::json* v = Field(key, "a text");
    if (!v) return {};
    if (!v->is_string()) {
        Error(key, "expected a text, found " + Found(*v));
        return {};
    }
    std::string s = v->get<std::string>();
    if (s.empty() && !allowEmpty) Error(key, "must not be empty");
    return s;
}

int JsonFields::Choice(const std::string& key, const std::vector<std::string>& choices) {
    std::string s = String(key);
    for (size_t i = 0; i < choices.size(); ++i) {
        if (choices[i] == s) return static_cast<int>(i);
    }
    // A missing field or one of the wrong kind comes back empty and was logged by String, so it
    // gets no second line here.
    if (!s.empty()) {
        std::string list;
        for (const auto& c : choices) list += (list.empty() ? "" : ", ") + c;
        Error(key, "\"" + s + "\" is not one of " + list);
    }
    // Faults fall back to the first choice, so the order of the list decides the default.
    return 0;
}

std::vector<float> JsonFields::Colour(const std::string& key) {
    std::string s = String(key);
    auto hex = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; };
    bool good = s.size() == 7 && s[0] == '#';
    std::vector<float> rgb(3, 0.5f);
    // The digits of channel i are at 1 + 2i and 2 + 2i. In "#ff8000" channel 1 reads '8' and '0',
    // giving 8 * 16 + 0 = 128 and 128 / 255 = 0.502. A bad digit ends the loop: channels already
    // read stay, the rest keep 0.5.
    for (int i = 0; good && i < 3; ++i) {
        int hi = hex(s[1 + 2 * i]), lo = hex(s[2 + 2 * i]);
        if (hi < 0 || lo < 0) good = false;
        else rgb[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    if (!good && !s.empty()) Error(key, "\"" + s + "\" is not a #rrggbb colour");
    return rgb;
}

// The result has count entries whatever the input, so callers may index it without checking its
// size.
std::vector<float> JsonFields::FloatArray(const std::string& key, size_t count) {
    const nlohmann::json* v = Field(key, "a list of numbers");
    std::vector<float> out(count, 0.0f);
    if (!v) return out;
    if (!v->is_array() || v->size() != count) {
        Error(key, "expected a list of " + std::to_string(count) + " numbers, found " + Found(*v));
        return out;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!JsonFloat((*v)[i], out[i])) {
            Error(key + "[" + std::to_string(i) + "]", "expected a number");
            out[i] = 0.0f;
        }
    }
    return out;
}

std::vector<int> JsonFields::IntArray(const std::string& key, int min, int max) {
    const nlohmann::json* v = Field(key, "a list of whole numbers");
    std::vector<int> out;
    if (!v) return out;
    if (!v->is_array()) {
        Error(key, "expected a list of whole numbers, found " + Found(*v));
        return out;
    }
    for (size_t i = 0; i < v->size(); ++i) {
        const auto& e = (*v)[i];
        if (!e.is_number_integer() || e.get<long long>() < min || e.get<long long>() > max) {
            Error(key + "[" + std::to_string(i) + "]", "expected a whole number in " + std::to_string(min) + ".." + std::to_string(max));
            // Dropped, where FloatArray would put a zero: [1, "x", 3] gives {1, 3}, so later
            // values move up and the result can be shorter than the list.
            continue;
        }
        out.push_back(e.get<int>());
    }
    return out;
}

JsonFields JsonFields::Child(const std::string& key) {
    const nlohmann::json* v = Field(key, "an object");
    if (v && !v->is_object()) {
        Error(key, "expected an object");
        v = nullptr;
    }
    // The reader returned can be used even after a fault; over the empty object, the fields asked
    // of it are logged as missing in turn, under this path.
    return JsonFields(v ? v : &Empty(), file_, Place(key), errors_);
}

size_t JsonFields::ArraySize(const std::string& key) {
    const nlohmann::json* v = Field(key, "a list");
    if (!v) return 0;
    if (!v->is_array()) {
        Error(key, "expected a list");
        return 0;
    }
    return v->size();
}

JsonFields JsonFields::Child(const std::string& key, size_t index) {
    std::string place = key + "[" + std::to_string(index) + "]";
    // Looked up without Field, so a missing list, an index past its end and an entry of the wrong
    // kind all give the same line, naming the entry in the form key[2].
    const nlohmann::json* v = Has(key) && (*node_)[key].is_array() && index < (*node_)[key].size() ? &(*node_)[key][index] : nullptr;
    if (!v || !v->is_object()) {
        Error(place, "expected an object");
        v = nullptr;
    }
    return JsonFields(v ? v : &Empty(), file_, Place(place), errors_);
}

std::unique_ptr<nlohmann::json> ParseJson(std::string_view text, const std::string& source, std::string& error) {
    if (text.size() > kMaxJsonBytes) {
        error = source + ": larger than " + std::to_string(kMaxJsonBytes >> 20) + " MB";
        return nullptr;
    }
    // The parser calls this as it goes. Throwing stops the parse at the first breach, and
    // returning true keeps the value. Keys arrive as string values too, so one test covers both.
    auto bounds = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json& value) {
        if (depth > kMaxJsonDepth) throw TooDeep("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        if ((event == nlohmann::json::parse_event_t::key || event == nlohmann::json::parse_event_t::value) && value.is_string() &&
            value.get_ref<const std::string&>().size() > kMaxJsonString)
            throw TooDeep("holds a text longer than " + std::to_string(kMaxJsonString) + " characters");
        return true;
    };
    try {
        return std::make_unique<nlohmann::json>(nlohmann::json::parse(text.begin(), text.end(), bounds));
    } catch (const std::exception& e) {  // the parser's own faults, number overflow, our bounds
        error = source + ": " + e.what();
        return nullptr;
    }
}

std::unique_ptr<nlohmann::json> ReadJsonFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        return nullptr;
    }
    std::string text;
    char buffer[1 << 16];
    // The last read usually falls short and sets the fail state, yet gcount still tells how much
    // came. A file of 100000 bytes gives 65536, then 34464, then 0, which ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxJsonBytes) break;  // refused below, without reading the rest
    }
    // Reaching the end of the file sets fail as well, so only bad is taken as a read error.
    if (in.bad()) {
        error = path + ": cannot be read";
        return nullptr;
    }
    return ParseJson(text, path, error);
}

}  // namespace content
