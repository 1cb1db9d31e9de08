#include "assets/guns/rifle_model.h"

#include "engine/core/component.h"
#include "engine/render/renderer.h"

namespace content {

RifleModel InstantiateRifle(const RifleDesign& design, const GunDef& gun, engine::Transform* parent, int layer) {
    RifleModel out;
    out.materials = RifleMaterials(gun);
    out.model = engine::GameObject::Create("Model", parent);
    out.model->layer = layer;
    for (const RifleDesign::Part& part : design.parts) {
        // The magazine's trim plate rides with the magazine, so a reload moves both.
        engine::Transform* under = out.model->transform();
        const bool plate = part.name == "MagazinePlate" && out.magazine;
        if (plate) under = out.magazine->transform();
        engine::GameObject* go = engine::GameObject::Create(part.name, under);
        go->layer = layer;
        go->transform()->SetLocalPosition(plate ? part.pivot - design.magazineWell : part.pivot);
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->mesh = part.mesh;
        r->material = out.materials[static_cast<size_t>(part.role)];
        r->castShadows = false;  // the weapon camera draws no shadows of its own
        out.parts.push_back(go);
        if (part.name == "Magazine") out.magazine = go;
        if (part.name == "Bolt") out.bolt = go;
    }
    return out;
}

}  // namespace content
