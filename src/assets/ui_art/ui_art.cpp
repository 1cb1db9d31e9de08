/*
 * Keeps a table of named picture recipes and a cache of the pictures painted from them. The table
 * is built once, on first use, and its entries hold closures, so building it paints nothing. Get
 * looks in the cache, then in the table, paints without holding the lock and keeps the result;
 * Paint looks up the same way but stores nothing. One mutex guards the cache, and an unknown name
 * is answered with a checkerboard instead of a failure.
 */
#include "assets/ui_art/ui_art.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "assets/ui_art/hud_art.h"
#include "assets/ui_art/icons.h"
#include "assets/ui_art/panels.h"
#include "assets/ui_art/scope_overlay.h"
#include "assets/ui_art/scratches.h"
#include "assets/ui_art/thumbnails.h"
#include "engine/core/parallel.h"
#include "engine/core/log.h"

namespace content::ui_art {

namespace {

// Six colours in three shapes give 18 entries. The colour comes before the shape in
// "button_green_pill" but last in "button_circle_green". An entry's size is written apart from the
// size its closure paints, so change both together.
void AddButtons(std::vector<UiArt::Entry>& out) {
    struct Named {
        const char* name;
        ButtonColor color;
    };
    static constexpr Named kColors[] = {{"green", ButtonColor::Green}, {"blue", ButtonColor::Blue},
                                        {"orange", ButtonColor::Orange}, {"red", ButtonColor::Red},
                                        {"grey", ButtonColor::Grey}, {"glass", ButtonColor::Glass}};
    for (const Named& c : kColors) {
        ButtonColor color = c.color;
        out.push_back({std::string("button_") + c.name + "_pill", 256, 112,
                       [=] { return MakeButton(color, ButtonShape::Pill, 256, 112); }});
        out.push_back({std::string("button_") + c.name + "_rect", 256, 112,
                       [=] { return MakeButton(color, ButtonShape::Rounded, 256, 112); }});
        out.push_back({std::string("button_circle_") + c.name, 192, 192, [=] { return MakeCircleButton(color, 192); }});
    }
}

// These makers return a whole UiPicture and so can set its nine-slice border; the icon and HUD
// entries wrap a bare bitmap, which leaves the border at 0.
void AddPanels(std::vector<UiArt::Entry>& out) {
    out.push_back({"panel_glass", 160, 160, [] { return MakeGlassPanel(160, 26); }});
    out.push_back({"panel_light", 160, 160, [] { return MakeLightPanel(160, 26); }});
    out.push_back({"panel_header", 256, 96, [] { return MakeHeaderStrip(256, 96); }});
    out.push_back({"progress_frame", 128, 40, [] { return MakeProgressFrame(128, 40); }});
    out.push_back({"progress_fill", 128, 40, [] { return MakeProgressFill(128, 40); }});
    out.push_back({"countdown_ring", 256, 256, [] { return MakeCountdownRing(256); }});
    out.push_back({"countdown_track", 256, 256, [] { return MakeCountdownTrack(256); }});
    out.push_back({"panel_toast", 256, 96, [] { return MakeToastPanel(256, 96); }});
}

void AddIcons(std::vector<UiArt::Entry>& out) {
    constexpr int kSize = 256;
    for (int i = 0; i < kIconCount; ++i) {
        // Relies on the Icon values running from 0 to kIconCount - 1 without gaps.
        Icon icon = static_cast<Icon>(i);
        out.push_back({"icon_" + std::string(IconName(icon)), kSize, kSize, [=] { return UiPicture{MakeIcon(icon, kSize)}; }});
    }
    out.push_back({"icon_coin", kSize, kSize, [] { return UiPicture{MakeCoin(kSize)}; }});
    out.push_back({"star_gold", 128, 128, [] { return UiPicture{MakeRatingStar(true, 128)}; }});
    out.push_back({"star_empty", 128, 128, [] { return UiPicture{MakeRatingStar(false, 128)}; }});
}

void AddHud(std::vector<UiArt::Entry>& out) {
    out.push_back({"crosshair_assault", 128, 128, [] { return UiPicture{MakeAssaultCrosshair(128)}; }});
    out.push_back({"hit_marker", 128, 128, [] { return UiPicture{MakeHitMarker(128)}; }});
    out.push_back({"joystick_base", 256, 256, [] { return UiPicture{MakeJoystickBase(256)}; }});
    out.push_back({"joystick_knob", 128, 128, [] { return UiPicture{MakeJoystickKnob(128)}; }});
    out.push_back({"radar_base", 256, 256, [] { return UiPicture{MakeRadarBase(256)}; }});
    out.push_back({"radar_player", 128, 128, [] { return UiPicture{MakeRadarPlayer(128)}; }});
    out.push_back({"radar_blip", 64, 64, [] { return UiPicture{MakeRadarBlip(64)}; }});
    out.push_back({"damage_arc", 256, 256, [] { return UiPicture{MakeDamageArc(256)}; }});
    out.push_back({"vignette_damage", 256, 256, [] { return UiPicture{MakeDamageVignette(256)}; }});
}

void AddScopesAndScratches(std::vector<UiArt::Entry>& out) {
    constexpr int kScopeSize = 1024;  // drawn the screen's height: 1080 pixels on a phone
    // The closing `false` clears Entry::warm, so WarmNames skips the scopes, while PaintAll and
    // DumpPng still paint them. At four bytes a pixel each takes 4 MB.
    for (int gun = 1; gun <= kScopeCount; ++gun) {
        out.push_back({"scope_" + std::to_string(gun), kScopeSize, kScopeSize,
                       [=] { return UiPicture{MakeScopeOverlay(gun, kScopeSize)}; }, false});
    }
    for (int v = 1; v <= kScratchCount; ++v) {
        out.push_back({"scratch_" + std::to_string(v), 512, 512, [=] { return UiPicture{MakeClawScratch(v, 512)}; }});
    }
}

void AddThumbnails(std::vector<UiArt::Entry>& out) {
    for (int level = 1; level <= kLevelCount; ++level) {
        // 384 x 216 has the shape of the thumbnail's 160 x 90 grid, at 2.4 pixels a unit, so
        // nothing is cropped.
        out.push_back({"level_thumb_" + std::to_string(level), 384, 216,
                       [=] { return UiPicture{MakeLevelThumbnail(level, 384, 216)}; }});
    }
}

// The order of these calls is the catalogue order. Names must be unique: Find returns the first
// match and the cache keeps one picture a name.
std::vector<UiArt::Entry> BuildCatalogue() {
    std::vector<UiArt::Entry> out;
    AddPanels(out);
    AddButtons(out);
    AddIcons(out);
    AddHud(out);
    AddScopesAndScratches(out);
    AddThumbnails(out);
    return out;
}

UiPicture MissingPicture() {
    UiPicture missing{engine::Bitmap(8, 8), {}};
    for (int i = 0; i < 64; ++i) {
        // Squares of 4 x 4 pixels: (i % 8) / 4 is the left or right half and i / 32 the upper or
        // lower. Pixel 0 gives 0, magenta; pixel 4 gives 1, black; pixel 36 gives 2, magenta
        // again.
        bool on = ((i % 8) / 4 + i / 32) % 2 == 0;
        std::uint8_t* px = &missing.image.rgba[i * 4];
        px[0] = on ? 255 : 0, px[1] = 0, px[2] = on ? 255 : 0, px[3] = 255;
    }
    return missing;
}

std::mutex& CacheMutex() {
    static std::mutex m;
    return m;
}

std::map<std::string, std::unique_ptr<UiPicture>, std::less<>>& Cache() {
    // The pointers keep each picture at a fixed address while the map grows, which the references
    // from Get need. std::less<> lets a string_view be looked up without building a string.
    static std::map<std::string, std::unique_ptr<UiPicture>, std::less<>> cache;
    return cache;
}

const UiPicture& MissingOnce() {
    // Lives outside the cache, so a reference to it stays valid after Release.
    static const UiPicture missing = MissingPicture();
    return missing;
}

// The entry called `name`, or null after an error line.
const UiArt::Entry* Known(std::string_view name) {
    const UiArt::Entry* entry = UiArt::Find(name);
    if (!entry) engine::Debug::LogError("UiArt: no picture called \"" + std::string(name) + "\"");
    return entry;
}

// The kept picture called `name`, or null.
const UiPicture* Kept(std::string_view name) {
    // The lock ends on return, but the pointer stays good because an entry is never replaced, only
    // dropped by Release.
    std::lock_guard lock(CacheMutex());
    auto it = Cache().find(name);
    return it == Cache().end() ? nullptr : it->second.get();
}

}  // namespace

const std::vector<UiArt::Entry>& UiArt::Catalogue() {
    // Never changed once built, so threads can read it without a lock and pointers from Find last
    // for the run.
    static const std::vector<Entry> catalogue = BuildCatalogue();
    return catalogue;
}

const UiArt::Entry* UiArt::Find(std::string_view name) {
    for (const Entry& e : Catalogue()) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

std::vector<std::string> UiArt::WarmNames() {
    std::vector<std::string> names;
    for (const Entry& e : Catalogue())
        if (e.warm) names.push_back(e.name);
    return names;
}

const UiPicture& UiArt::Get(std::string_view name) {
    if (const UiPicture* kept = Kept(name)) return *kept;
    const Entry* entry = Known(name);
    if (!entry) return MissingOnce();
    auto painted = std::make_unique<UiPicture>(entry->make());  // outside the lock: pictures paint in parallel
    std::lock_guard lock(CacheMutex());
    // A new name gets an empty slot here. If two threads painted the same picture, the first to
    // arrive fills the slot, the other's copy is freed, and both return the same reference.
    auto& slot = Cache()[entry->name];
    if (!slot) slot = std::move(painted);  // another thread may have painted it meanwhile
    return *slot;
}

UiPicture UiArt::Paint(std::string_view name) {
    // Returns a copy, so the caller may change its pixels without touching the kept picture.
    if (const UiPicture* kept = Kept(name)) return *kept;
    const Entry* entry = Known(name);
    return entry ? entry->make() : MissingOnce();
}

void UiArt::PaintAll() {
    // Each index is a different name, so the threads paint different pictures and meet only at the
    // short cache locks.
    engine::ParallelFor(Catalogue().size(), [](size_t i) { Get(Catalogue()[i].name); });
}

// Ends every reference Get has given out from the cache, so call it only when none is in use and
// no other thread is inside Get or Paint. A later Get paints again.
void UiArt::Release() {
    std::lock_guard lock(CacheMutex());
    Cache().clear();
}

int UiArt::DumpPng(const std::filesystem::path& dir) {
    std::error_code ec;
    // With an error code this reports failure instead of throwing; a directory that already exists
    // is no error.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        engine::Debug::LogError("UiArt: cannot make " + dir.string() + ": " + ec.message());
        return 0;
    }
    int written = 0;
    for (const Entry& e : Catalogue()) {
        // Goes through Get, so the whole catalogue stays in memory afterwards until Release. Names
        // become file names and must be valid as such.
        if (engine::SavePng(Get(e.name).image, dir / (e.name + ".png"))) ++written;
    }
    return written;
}

}  // namespace content::ui_art
