/*
 * Answers what a graphic's CanvasGroups allow by climbing from its own object to the root. Alphas
 * multiply along the whole way, while the two yes-or-no questions stop at the first group that
 * refuses.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

namespace {
// Starts at the component's own object, so a group there counts too. fn returns false to end the
// climb.
template <class Fn>
void ForEachGroupAbove(const Component& c, Fn&& fn) {
    for (const Transform* t = c.transform(); t; t = t->parent()) {
        if (auto* g = t->gameObject()->GetComponent<CanvasGroup>()) {
            if (!fn(*g)) return;
        }
    }
}
}  // namespace

float Graphic::EffectiveAlpha() const {
    float a = color.a;
    ForEachGroupAbove(*this, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool Graphic::TakesPointers() const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    bool blocks = true;
    ForEachGroupAbove(*this, [&](const CanvasGroup& g) {
        blocks = blocks && g.blocksRaycasts;
        return blocks;
    });
    return blocks;
}

bool Graphic::GroupsInteractable() const {
    bool ok = true;
    ForEachGroupAbove(*this, [&](const CanvasGroup& g) {
        ok = ok && g.interactable;
        return ok;
    });
    return ok;
}

}  // namespace engine
