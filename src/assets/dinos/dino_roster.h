// Every species once: the name that level data and templates use, the prefix of its collider
// tags, and the label the rifles' aim line shows over it, with the tags each rifle names.
#pragma once

#include <array>
#include <string_view>

namespace content {

// Collider tags an aim label is shown for: "<prefix>_Body", "<prefix>_Head", "<prefix>".
enum AimTags : unsigned char { kNoTag = 0, kBodyTag = 1, kHeadTag = 2, kBareTag = 4 };

struct SpeciesName {
    const char* name;       // template name, as level data writes it
    const char* tagPrefix;  // of the collider tags
    const char* aimLabel;
    unsigned char sniperTags = kBodyTag | kHeadTag;   // the tags the sniper's aim line names
    unsigned char assaultTags = kBodyTag | kHeadTag;  // and the assault rifle's
};

inline constexpr std::array<SpeciesName, 14> kSpeciesNames{{
    {"Ankylosaurus", "Anky", "[Ankylosaurus]"},
    {"Brachiosaurus", "Brach", "[Brachiosaurus]"},
    {"Compsognathus", "Comp", "[Compsognathus]"},
    {"Dilophosaurus", "Dilo", "[Dilophosaur]"},
    {"TRex", "Rex", "[T-Rex]"},
    {"Raptor", "Rap", "[Raptor]"},
    {"Parasaurolophus", "Para", "[Parasaurolophus]"},
    {"Triceratops", "Tric", "[Triceratops]"},
    {"Dimetrodon", "Dime", "[Dimetrodon]"},
    {"Oviraptor", "Ovi", "[Oviraptor]"},
    {"Spinosaurus", "Spino", "[Spinosaurus]"},
    {"Stegosaurus", "Steg", "[Stegosaurus]"},
    // The flier's body collider is tagged "PTera" alone; the assault rifle does not name its head.
    {"Pteranodon", "PTera", "[Pteranodon]", kBareTag | kHeadTag, kBareTag},
    // Only the sniper's aim line names the Allosaurus.
    {"Allosaurus", "Allosaurus", "[Allosaurus]", kBodyTag | kHeadTag, kNoTag},
}};

inline const SpeciesName* FindSpeciesName(std::string_view name) {
    for (const SpeciesName& s : kSpeciesNames)
        if (s.name == name) return &s;
    return nullptr;
}

// The species' label when `tags` (sniperTags or assaultTags) names `tag`; empty otherwise.
inline std::string_view SpeciesAimLabel(std::string_view tag, unsigned char SpeciesName::*tags) {
    for (const SpeciesName& s : kSpeciesNames) {
        const std::string_view prefix = s.tagPrefix;
        if (!tag.starts_with(prefix)) continue;
        const std::string_view rest = tag.substr(prefix.size());
        const unsigned char named = s.*tags;
        if ((rest == "_Body" && (named & kBodyTag)) || (rest == "_Head" && (named & kHeadTag)) || (rest.empty() && (named & kBareTag)))
            return s.aimLabel;
    }
    return {};
}

}  // namespace content
