// The remote configuration documents: each input read as the common document and as the
// category document. Whatever they hold, only values within the documented bounds come out.
#include <cmath>
#include <string_view>

#include "fuzz_support.h"
#include "services/remote_documents.h"

namespace {
// Parses the input once, puts it through both document readers and traps on the first value out of
// bounds. The InRange overloads, one for single values and one for lists, report through Check and
// pass over absent optionals, so a missing field is allowed.
void Check(bool ok) {
    if (!ok) __builtin_trap();
}

template <class T>
void InRange(const std::optional<T>& v, T min, T max) {
    if (v) Check(*v >= min && *v <= max);
}

// A list that is present must hold something: with a limit of 6, one to six entries pass, while
// none or seven trap.
void InRange(const std::optional<std::vector<int>>& list, int min, int max, size_t most) {
    if (!list) return;
    Check(!list->empty() && list->size() <= most);
    for (int v : *list) Check(v >= min && v <= max);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    pugi::xml_document doc;
    ParseRemoteDocument(text, doc);
    // The parse result is not consulted: child() gives a null node when the element is absent, so
    // the readers are tried on that too.
    const CommonDocument common = ReadCommonDocument(doc.child("GameData"));
    InRange(common.RotationType, 0, 3, 64);
    InRange(common.RotationRewardType, 0, 3, 64);
    InRange(common.pages, -10'000, 10'000, 6);
    InRange(common.RateCoins, 0, 1'000'000);
    InRange(common.ShareCoins, 0, 1'000'000);
    InRange(common.Addelay, 0, 86'400);
    for (const auto& d : {common.lcaddelay, common.lfaddelay, common.prelfdelay, common.upldelay}) {
        if (d) Check(std::isfinite(*d) && *d >= 0.0f && *d <= 600.0f);
    }
    // Images may outnumber their links, but a link without an image traps.
    Check(common.mgImgLinks.size() <= 10 && common.mgLinkTo.size() <= common.mgImgLinks.size());
    Check(common.hasMoreGames || common.mgImgLinks.empty());
    // Nothing is read after the reading stopped.
    if (!common.stoppedAt.empty()) Check(!common.onesignal && !common.hasMoreGames);
    const CategoryDocument category = ReadCategoryDocument(doc.child("games"), "com.primeval.hunt");
    if (category.onesignal) Check(category.ownElement);
    for (const auto& link : {category.mimg, category.linkto, category.MgLink, category.exitLink}) {
        if (link) Check(link->size() <= 2048);
    }
    return 0;
}
