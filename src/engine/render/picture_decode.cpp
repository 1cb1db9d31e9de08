#include "engine/render/picture_decode.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdint>
#include <cstring>

// Every allocation of the decoder comes out of a budget set per picture: a header that claims
// a huge chunk or compressed data that inflates without end makes the decode fail, not the
// program run out of memory.
namespace {
thread_local std::size_t g_budget = 0;
constexpr std::size_t kHeader = 16;  // keeps the blocks' alignment

void* BudgetMalloc(std::size_t n) {
    if (n > g_budget || n > SIZE_MAX - kHeader) return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(n + kHeader));
    if (!block) return nullptr;
    std::memcpy(block, &n, sizeof n);
    g_budget -= n;
    return block + kHeader;
}

void BudgetFree(void* p) {
    if (!p) return;
    auto* block = static_cast<unsigned char*>(p) - kHeader;
    std::size_t n = 0;
    std::memcpy(&n, block, sizeof n);
    g_budget += n;
    std::free(block);
}

void* BudgetRealloc(void* p, std::size_t n) {
    if (!p) return BudgetMalloc(n);
    auto* block = static_cast<unsigned char*>(p) - kHeader;
    std::size_t old = 0;
    std::memcpy(&old, block, sizeof old);
    if (n > old && n - old > g_budget) return nullptr;
    if (n > SIZE_MAX - kHeader) return nullptr;
    auto* grown = static_cast<unsigned char*>(std::realloc(block, n + kHeader));
    if (!grown) return nullptr;
    std::memcpy(grown, &n, sizeof n);
    g_budget = g_budget + old - n;
    return grown + kHeader;
}
}  // namespace

#define STBI_MALLOC(n) BudgetMalloc(n)
#define STBI_REALLOC(p, n) BudgetRealloc(p, n)
#define STBI_FREE(p) BudgetFree(p)
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

// stb_image's JPEG reader trusts the Huffman tables: one declaring more than 256 codes writes
// past its arrays, and a scan that uses a table never defined reads far out of bounds. Every
// table of every DHT segment and every scan's table choice is checked here first, walking the
// marker segments and the entropy-coded data between them.
bool JpegTablesSound(std::string_view b, std::string& error) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(b[i]); };
    auto get = [&](size_t i) { return i < b.size() ? byte(i) : 0; };
    bool defined[2][4] = {};  // [DC, AC][table id]
    size_t at = 2;  // after SOI
    while (at + 4 <= b.size()) {
        if (byte(at) != 0xff) {  // entropy-coded data: on to the next marker
            ++at;
            continue;
        }
        const unsigned char marker = byte(at + 1);
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x00 || (marker >= 0xd0 && marker <= 0xd8) || marker == 0x01) {  // stuffed byte, restart, SOI, TEM
            at += 2;
            continue;
        }
        if (marker == 0xd9) return true;  // EOI
        const size_t length = static_cast<size_t>(byte(at + 2)) << 8 | byte(at + 3);
        if (marker == 0xc4) {
            // Read as the decoder reads it: table after table while the declared length lasts,
            // each table whole even when it runs past the segment, zeros past the file's end.
            long left = static_cast<long>(length) - 2;
            size_t t = at + 4;
            while (left > 0) {
                const unsigned char kind = get(t) >> 4, id = get(t) & 15;
                if (kind <= 1 && id <= 3) defined[kind][id] = true;
                size_t codes = 0;
                for (size_t i = 1; i <= 16; ++i) codes += get(t + i);
                if (codes > 256) {
                    error = "broken picture (a JPEG Huffman table of " + std::to_string(codes) + " codes)";
                    return false;
                }
                t += 17 + codes;
                left -= static_cast<long>(17 + codes);
            }
        }
        if (marker == 0xda) {  // a scan: its components' DC tables when it has a DC band, AC when AC
            const size_t count = get(at + 4), bands = at + 5 + 2 * count;
            const unsigned char first = get(bands), last = get(bands + 1);
            for (size_t c = 0; c < count; ++c) {
                const unsigned char tables = get(at + 6 + 2 * c), dc = tables >> 4, ac = tables & 15;
                if ((first == 0 && dc <= 3 && !defined[0][dc]) || (last > 0 && ac <= 3 && !defined[1][ac])) {
                    error = "broken picture (a JPEG scan uses a Huffman table never defined)";
                    return false;
                }
            }
        }
        if (length < 2 || at + 2 + length > b.size()) return true;  // the decoder refuses or ends here
        at += 2 + length;
    }
    return true;
}

// stb_image copies a first IDAT chunk of no bytes into a buffer it has not made yet (a null
// memcpy). Empty IDAT chunks carry nothing, so they are dropped; the copy is made only when one
// is there.
std::optional<std::string> WithoutEmptyImageData(std::string_view b) {
    auto be32 = [&](size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(b[i])) << 24 | static_cast<std::uint32_t>(static_cast<unsigned char>(b[i + 1])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(b[i + 2])) << 8 | static_cast<unsigned char>(b[i + 3]);
    };
    std::optional<std::string> out;
    size_t copied = 0;
    for (size_t at = 8; at + 8 <= b.size();) {  // a chunk's length and type, its CRC possibly cut off
        const std::uint32_t length = be32(at);
        if (length == 0 && b.substr(at + 4, 4) == "IDAT") {
            if (!out) out.emplace();
            out->append(b.substr(copied, at - copied));
            copied = std::min(at + 12, b.size());
        }
        if (length > b.size() - at - 8) break;
        at += 12 + static_cast<size_t>(length);
    }
    if (out) out->append(b.substr(copied));
    return out;
}

// "what (detail)", appended piece by piece (GCC 12 warns falsely on the concatenation).
void Explain(std::string& error, const char* what, const char* detail) {
    error = what;
    error += " (";
    error += detail;
    error += ")";
}

}  // namespace

std::optional<Bitmap> DecodePicture(std::string_view bytes, std::string& error, PictureLimits limits) {
    static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr unsigned char kJpeg[] = {0xff, 0xd8, 0xff};
    const bool png = bytes.size() >= sizeof kPng && std::memcmp(bytes.data(), kPng, sizeof kPng) == 0;
    const bool jpeg = bytes.size() >= sizeof kJpeg && std::memcmp(bytes.data(), kJpeg, sizeof kJpeg) == 0;
    if (!png && !jpeg) {
        error = "not a PNG or JPEG picture";
        return std::nullopt;
    }
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "picture file too large";
        return std::nullopt;
    }
    if (jpeg && !JpegTablesSound(bytes, error)) return std::nullopt;
    std::optional<std::string> cleaned;
    if (png && (cleaned = WithoutEmptyImageData(bytes))) bytes = *cleaned;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    g_budget = 1u << 20;  // reading the header
    if (!stbi_info_from_memory(data, size, &w, &h, &channels)) {
        Explain(error, "unreadable picture header", stbi_failure_reason());
        return std::nullopt;
    }
    if (w <= 0 || h <= 0 || w > limits.maxSide || h > limits.maxSide || static_cast<long long>(w) * h > limits.maxPixels) {
        error = "picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is over the size cap";
        return std::nullopt;
    }
    // Room for the decoded picture a few times over (16-bit samples, the inflated rows, a
    // progressive JPEG's coefficients), and no more.
    g_budget = static_cast<std::size_t>(w) * h * 24 + (8u << 20);
    int dw = 0, dh = 0;
    stbi_uc* pixels = stbi_load_from_memory(data, size, &dw, &dh, &channels, 4);
    if (!pixels) {
        Explain(error, "broken picture", stbi_failure_reason());
        return std::nullopt;
    }
    std::optional<Bitmap> out;
    if (dw == w && dh == h) {
        out.emplace(w, h);
        std::memcpy(out->rgba.data(), pixels, out->rgba.size());
    } else {
        error = "picture size changed while decoding";
    }
    stbi_image_free(pixels);
    return out;
}

}  // namespace engine
