// Stocks, pistol grips, forends and handguards, and the bipod.
#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/guns/rifle_designer.h"

namespace content {

namespace {

using Model = GunModelDef;

// A pistol grip whose top front sits at (z, y), leaning back by `lean` degrees.
void PistolGrip(Designer& d, PartBuilder& b, float z, float y, float lean, glm::vec4 c) {
    // The grip is 95 mm tall and its outline slides back by s for each unit it drops. At a lean of
    // 20 degrees s is about 0.364, so the foot lies some 35 mm behind the top. ThumbholeStock and
    // SkeletonStock repeat the 0.095 and their lean to find the foot, so a change of height here
    // has to be made there too.
    const float h = 0.095f, s = std::tan(glm::radians(lean));
    const glm::vec2 outline[] = {{z + 0.004f, y},           {z - h * 0.45f * s, y - h * 0.45f},
                                 {z - h * s + 0.002f, y - h}, {z - h * s - 0.034f, y - h - 0.004f},
                                 {z - h * 0.5f * s - 0.044f, y - h * 0.5f}, {z - 0.036f, y}};
    b.Extrude(outline, 0.0155f, 0.0065f, c);
    // The lean is kept in the design as well as in the mesh. ClassicSniperStock shapes its own
    // grip without this call and so leaves gripLean as it was.
    d.design.gripLean = lean;
}

void ButtPad(Designer& d, float zb, float top, float bottom, float halfWidth) {
    PartBuilder& pad = d.Part("ButtPad", PartRole::Rubber);
    // The pad reaches 16 mm behind zb and 4 mm into the stock. Callers pass zb as design.rear +
    // 0.016, which puts the pad's back face exactly on design.rear and leaves no seam in front of
    // it.
    const glm::vec2 outline[] = {{zb - 0.016f, top - 0.002f}, {zb + 0.004f, top}, {zb + 0.004f, bottom}, {zb - 0.016f, bottom + 0.004f}};
    pad.Extrude(outline, halfWidth + 0.001f, 0.005f, d.Color(PartRole::Rubber));
}

// The wooden hunting stock: butt, comb, wrist and grip in one piece with the forend.
void ClassicSniperStock(Designer& d, PartBuilder& s, glm::vec4 c) {
    // The wood stops 16 mm short of design.rear, which is the room ButtPad fills.
    const float zb = d.design.rear + 0.016f, g = d.gripZ, zf = d.forendEnd;
    // The outline runs back along the top from the forend tip, down the butt and forward along the
    // belly. Some points follow the layout while others are fixed gun-space z values such as -0.24
    // and -0.28. The rear must therefore stay far enough back (zb + 0.05 behind -0.28), or the
    // edge folds over itself.
    std::vector<glm::vec2> o = {{zf, -0.010f},       {d.receiverRear, -0.010f}, {d.receiverRear - 0.035f, -0.002f},
                                {-0.24f, 0.011f},    {zb + 0.04f, 0.019f},      {zb, 0.016f},
                                {zb, -0.128f},       {zb + 0.05f, -0.118f},     {-0.28f, -0.088f},
                                {-0.17f, -0.066f},   {g - 0.075f, -0.076f},     {g - 0.052f, -0.118f},
                                {g - 0.018f, -0.118f}, {g + 0.004f, -0.05f},    {0.11f, -0.047f},
                                {zf - 0.06f, -0.04f}, {zf - 0.01f, -0.032f},    {zf + 0.004f, -0.022f}};
    s.Extrude(o, 0.021f, 0.0075f, c);
    ButtPad(d, zb, 0.016f, -0.128f, 0.021f);
    // ShapeForend returns early for this stock, so the forend's size is recorded here. ShapeBipod
    // hangs its block from forendBottom, and -0.04 is the belly height near the tip.
    d.design.forendHalfWidth = 0.021f;
    d.design.forendBottom = -0.04f;
}

// Comb, butt, grip and the bar under the thumb hole, so the hole stays open.
void ThumbholeStock(Designer& d, PartBuilder& s, glm::vec4 c) {
    const float zb = d.design.rear + 0.016f, g = d.gripZ, r = d.receiverRear;
    // Rifles other than the sniper carry the comb and grip 8 mm lower. The butt's toe keeps its
    // height, so it still ends level with the pad at -0.128.
    const float dy = d.sniper ? 0.0f : -0.008f;
    const glm::vec2 comb[] = {{g + 0.02f, -0.012f + dy}, {r, -0.006f + dy}, {r - 0.07f, 0.012f + dy}, {zb + 0.03f, 0.02f + dy},
                              {zb, 0.017f + dy}, {zb, -0.032f + dy}, {r - 0.08f, -0.03f + dy}, {g - 0.03f, -0.045f + dy}};
    s.Extrude(comb, 0.021f, 0.007f, c);
    const glm::vec2 butt[] = {{zb, -0.01f + dy}, {zb + 0.075f, -0.02f + dy}, {zb + 0.095f, -0.105f}, {zb + 0.03f, -0.125f}, {zb, -0.128f}};
    s.Extrude(butt, 0.021f, 0.007f, c);
    PistolGrip(d, s, g + 0.004f, -0.03f + dy, 14.0f, c);
    // This is the rear corner of the grip's foot, worked out as PistolGrip does it: the grip
    // starts at g + 0.004 and its foot ends 0.034 further back, hence the 0.03. The height and the
    // 14 degrees must match the call above, or the bar no longer meets the grip.
    const float gb = g - 0.095f * std::tan(glm::radians(14.0f)) - 0.03f;
    // The bar starts 10 mm inside the grip and ends inside the lower front of the butt, so the
    // three solids join and the space above it remains the thumb hole.
    const glm::vec2 bar[] = {{gb + 0.01f, -0.1f}, {gb - 0.005f, -0.122f}, {zb + 0.07f, -0.108f}, {zb + 0.08f, -0.085f}};
    s.Extrude(bar, 0.017f, 0.006f, c);
    ButtPad(d, zb, 0.017f + dy, -0.128f, 0.021f);
}

// An open frame: top beam, butt plate, lower bar and strut, with a cheek riser.
void SkeletonStock(Designer& d, glm::vec4 c) {
    const float zb = d.design.rear + 0.016f, r = d.receiverRear;
    // This reference stays usable while further parts are made below, because the designer holds
    // each builder through a unique_ptr in a map.
    PartBuilder& s = d.Part("Stock", d.sniper ? PartRole::Furniture : d.PolymerRole());
    if (!d.sniper) {
        // Buffer tube and a sliding stock.
        PartBuilder& tube = d.Part("BufferTube", PartRole::Metal);
        // The tube is centred at y 0.004 with a radius of 0.0145, so it spans about -0.011 to
        // 0.019. The slider below covers -0.014 to 0.022 at its front end and is wider, so it
        // wraps the tube completely. The front end runs 10 mm into the receiver.
        Tube(tube, zb + 0.02f, r + 0.01f, 0.0145f, d.Color(PartRole::Metal), 12, 0.004f);
        const glm::vec2 slider[] = {{zb + 0.13f, 0.022f}, {zb + 0.02f, 0.026f}, {zb, 0.024f}, {zb, -0.098f},
                                    {zb + 0.035f, -0.1f}, {zb + 0.1f, -0.022f}, {zb + 0.13f, -0.014f}};
        s.Extrude(slider, 0.018f, 0.006f, c);
        ButtPad(d, zb, 0.024f, -0.098f, 0.018f);
        PistolGrip(d, d.Part("Grip", d.PolymerRole()), d.gripZ, -0.03f, 20.0f, d.Color(d.PolymerRole()));
        // The rest is the sniper's frame; the sliding stock gets no cheek riser.
        return;
    }
    const glm::vec2 beam[] = {{r + 0.01f, -0.008f}, {zb, 0.002f}, {zb, -0.026f}, {r + 0.01f, -0.034f}};
    s.Extrude(beam, 0.013f, 0.004f, c);
    const glm::vec2 plate[] = {{zb - 0.002f, 0.02f}, {zb + 0.022f, 0.02f}, {zb + 0.022f, -0.128f}, {zb - 0.002f, -0.128f}};
    s.Extrude(plate, 0.02f, 0.005f, c);
    // This lies 4 mm inside the rear corner of the grip's foot, so the lower bar overlaps the
    // grip. It depends on the 20 degrees passed to PistolGrip at the end.
    const float gb = d.gripZ - 0.095f * std::tan(glm::radians(20.0f)) - 0.03f;
    const glm::vec2 lower[] = {{gb, -0.1f}, {gb - 0.01f, -0.118f}, {zb + 0.02f, -0.112f}, {zb + 0.02f, -0.096f}};
    s.Extrude(lower, 0.01f, 0.003f, c);
    const float mid = (zb + r) * 0.5f;
    // The strut slopes back 60 mm on its way down, from the underside of the beam at -0.03 to the
    // middle of the lower bar at -0.106.
    const glm::vec2 strut[] = {{mid + 0.02f, -0.03f}, {mid + 0.04f, -0.03f}, {mid - 0.02f, -0.106f}, {mid - 0.04f, -0.106f}};
    s.Extrude(strut, 0.008f, 0.003f, c);
    PartBuilder& riser = d.Part("CheekRiser", PartRole::Accent);
    riser.Box({0, 0.014f, zb + 0.1f}, {0.024f, 0.022f, 0.13f}, 0.005f, d.Color(PartRole::Accent));
    ButtPad(d, zb, 0.02f, -0.128f, 0.02f);
    PistolGrip(d, d.Part("Grip", PartRole::Rubber), d.gripZ, -0.026f, 20.0f, d.Color(PartRole::Rubber));
}

// The bullpup shell: the action sits in the butt, the grip ahead of the magazine.
void BullpupStock(Designer& d, PartBuilder& s, glm::vec4 c) {
    const float zb = d.design.rear + 0.016f, f = d.receiverFront, m = d.magZ;
    const float top = d.sniper ? 0.03f : 0.036f;
    // The flat stretch at -0.042 reaches 50 mm either side of the magazine centre. The outline
    // needs magZ behind gripZ, the reverse of the header's defaults (0.05 and -0.035), so the
    // bullpup layout has to be set before this runs.
    const glm::vec2 body[] = {{zb, 0.02f}, {zb + 0.05f, top}, {f - 0.02f, top}, {f + 0.01f, 0.01f},
                              {f + 0.01f, -0.028f}, {d.gripZ + 0.05f, -0.04f}, {m + 0.05f, -0.042f},
                              {m - 0.05f, -0.042f}, {zb + 0.07f, -0.06f}, {zb + 0.02f, -0.125f}, {zb, -0.128f}};
    s.Extrude(body, 0.027f, 0.008f, c);
    ButtPad(d, zb, 0.02f, -0.128f, 0.027f);
    PartBuilder& riser = d.Part("CheekRiser", PartRole::Accent);
    // The centre is half the riser's height above top, so its underside is level with the shell's
    // highest line: with top at 0.036 it spans 0.036 to 0.048.
    riser.Box({0, top + 0.006f, zb + 0.1f}, {0.03f, 0.012f, 0.12f}, 0.004f, d.Color(PartRole::Accent));
    PistolGrip(d, s, d.gripZ, -0.035f, 16.0f, c);
    // The shell now forms the upper surface, so sights and rails shaped after the stock have to
    // sit on it instead of on the receiver.
    d.receiverTop = top;
}

}  // namespace

// Picks the stock's shape and always fills a "Stock" part. The skeleton stock and the non-sniper
// classic put the grip in a part of its own called "Grip"; the others build it into the stock. Run
// it before ShapeForend and ShapeBipod, which rely on what it leaves in the design.
void ShapeStock(Designer& d) {
    const PartRole role = PartRole::Furniture;
    const glm::vec4 c = d.Color(role);
    switch (d.model.stock) {
    case Model::Stock::Classic:
        if (d.sniper) {
            ClassicSniperStock(d, d.Part("Stock", role), c);
        } else {
            PartBuilder& s = d.Part("Stock", role);
            const float zb = d.design.rear + 0.016f, r = d.receiverRear;
            const glm::vec2 o[] = {{r + 0.01f, 0.004f}, {zb + 0.02f, -0.016f}, {zb, -0.018f}, {zb, -0.118f}, {zb + 0.05f, -0.108f}, {r + 0.01f, -0.03f}};
            s.Extrude(o, 0.019f, 0.007f, c);
            ButtPad(d, zb, -0.018f, -0.118f, 0.019f);
            PistolGrip(d, d.Part("Grip", role), d.gripZ, -0.03f, 22.0f, c);
        }
        break;
    case Model::Stock::Thumbhole: ThumbholeStock(d, d.Part("Stock", role), c); break;
    case Model::Stock::Skeleton: SkeletonStock(d, c); break;
    case Model::Stock::Bullpup: BullpupStock(d, d.Part("Stock", role), c); break;
    }
}

void ShapeForend(Designer& d) {
    const bool woodenStock = d.model.stock == Model::Stock::Classic && d.sniper;  // the stock is the forend
    if (woodenStock) return;
    // The forend begins 10 mm inside the receiver so that no gap shows at the joint.
    const float z0 = d.receiverFront - 0.01f, z1 = d.forendEnd, len = z1 - z0, mid = (z0 + z1) * 0.5f;
    const glm::vec4 dark = d.Color(PartRole::Rubber);
    if (d.sniper && d.model.stock == Model::Stock::Thumbhole) {
        PartBuilder& f = d.Part("Forend", PartRole::Furniture);
        // The wood reaches back to 20 mm ahead of gripZ, where the front of ThumbholeStock's comb
        // begins. It is deeper at the back, but the -0.04 recorded below is the depth near the
        // tip, where the bipod goes.
        const glm::vec2 o[] = {{d.gripZ + 0.02f, -0.01f}, {z1, -0.01f}, {z1 + 0.004f, -0.024f}, {z1 - 0.04f, -0.04f}, {d.gripZ + 0.05f, -0.048f}};
        f.Extrude(o, 0.02f, 0.007f, d.Color(PartRole::Furniture));
        d.design.forendHalfWidth = 0.02f;
        d.design.forendBottom = -0.04f;
        return;
    }
    // A wooden finish is tested before the handguard style, so model.handguard has no effect on
    // these rifles.
    if (!d.sniper && d.model.finish == Model::Finish::Wood) {
        // Wooden lower handguard under an upper cover round the gas tube.
        PartBuilder& f = d.Part("Forend", PartRole::Furniture);
        const glm::vec2 o[] = {{z0, 0.004f}, {z1, 0.004f}, {z1, -0.016f}, {z1 - 0.02f, -0.028f}, {z0 + 0.01f, -0.03f}, {z0, -0.02f}};
        f.Extrude(o, 0.02f, 0.007f, d.Color(PartRole::Furniture));
        const glm::vec2 cover[] = {{z0 + 0.01f, 0}, {z0 + 0.01f, 0.012f}, {z1 - 0.02f, 0.011f}, {z1 - 0.02f, 0}};
        // Lathe turns about the z axis, so the cover is raised 14 mm by a transform and its lower
        // side sinks into the wood. The identity is put back afterwards, or later shapes in this
        // part would be raised too.
        f.SetTransform(Translate({0, 0.014f, 0}));
        f.Lathe(cover, 10, d.Color(PartRole::Furniture));
        f.SetTransform(glm::mat4(1.0f));
        d.design.forendHalfWidth = 0.02f;
        d.design.forendBottom = -0.028f;
        return;
    }
    const PartRole role = d.sniper ? PartRole::Furniture : d.PolymerRole();
    const glm::vec4 c = d.Color(role);
    PartBuilder& h = d.Part("Handguard", role);
    const float R = d.sniper ? 0.026f : d.handguardRadius;
    const float y = d.sniper ? -0.004f : 0.004f;
    switch (d.model.handguard) {
    case Model::Handguard::Slim: {
        // Each pair is z and radius. Starting and ending at radius 0 closes both ends.
        const glm::vec2 rings[] = {{z0, 0}, {z0, R * 0.9f}, {z0 + 0.006f, R}, {z1 - 0.006f, R}, {z1, R * 0.85f}, {z1, 0}};
        h.SetTransform(Translate({0, y, 0}));
        h.Lathe(rings, 10, c);
        h.SetTransform(glm::mat4(1.0f));
        for (int i = 1; i < 4; ++i) Tube(d.Part("HandguardRings", PartRole::Accent), z0 + len * i / 4.0f - 0.004f, z0 + len * i / 4.0f + 0.004f, R + 0.0015f, d.Color(PartRole::Accent), 10, y);
        d.design.forendHalfWidth = R;
        d.design.forendBottom = y - R;
        break;
    }
    case Model::Handguard::Heavy:
    case Model::Handguard::Vented: {
        const float w = R * 2.0f, hh = R * 2.1f;
        h.Box({0, y, mid}, {w, hh, len}, 0.007f, c);
        if (d.model.handguard == Model::Handguard::Vented) {
            PartBuilder& vents = d.Part("HandguardVents", PartRole::Rubber);
            // About one vent per 35 mm, but at least three. A length of 0.25 gives 7 vents at a
            // pitch of 36 mm, each filling half its pitch.
            int count = std::max(3, static_cast<int>(len / 0.035f));
            for (int i = 0; i < count; ++i) {
                float vz = z0 + len * (i + 0.5f) / count;
                // Each vent is a dark slab right through the body, 1 mm proud on either side, so
                // it looks like a slot without a hole being cut.
                vents.Box({0, y, vz}, {w + 0.002f, hh * 0.45f, len / count * 0.5f}, 0.0f, dark);
            }
        }
        d.design.forendHalfWidth = R;
        d.design.forendBottom = y - hh * 0.5f;
        break;
    }
    }
}

void ShapeBipod(Designer& d) {
    if (!d.model.bipod) return;
    const glm::vec4 metal = d.Color(PartRole::Metal), dark = d.Color(PartRole::Rubber);
    PartBuilder& b = d.Part("Bipod", PartRole::Metal);
    // Needs forendBottom, so the stock and forend steps must have run first.
    const float z = d.forendEnd - 0.035f, y = d.design.forendBottom - 0.008f;
    b.Box({0, y, z}, {0.04f, 0.014f, 0.03f}, 0.003f, metal);
    for (float x : {-0.013f, 0.013f}) {
        // The legs are folded: they run 170 mm back, drop only 3 mm and spread by 15 percent. The
        // feet overlap their ends by 2 mm.
        Rod(b, {x, y - 0.003f, z}, {x * 1.15f, y - 0.006f, z - 0.17f}, 0.0065f, metal, 6);
        b.Box({x * 1.15f, y - 0.006f, z - 0.176f}, {0.014f, 0.012f, 0.016f}, 0.003f, dark);
    }
}

}  // namespace content
