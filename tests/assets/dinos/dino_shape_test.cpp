// The bodies as a player reads them and shoots them: every walker stands on its toes, the raptor
// alone holds a claw up off the ground, and a shot at the visible skin of the torso, neck or head
// meets the hit zones right at the skin (no skin beyond them, no zone standing out of it).
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "assets/dinos/dino_assets.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "support/fixtures.h"

namespace {

using content::DinoSpecies;

int HeaviestBone(const engine::Mesh& mesh, size_t i) {
    const glm::vec4& w = mesh.boneWeights[i];
    int k = 0;
    for (int j = 1; j < 4; ++j)
        if (w[j] > w[k]) k = j;
    return static_cast<int>(mesh.boneIndices[i][k]);
}

std::string SpeciesName(const testing::TestParamInfo<const DinoSpecies*>& info) { return info.param->name; }

std::vector<const DinoSpecies*> Walkers() {
    std::vector<const DinoSpecies*> out;
    for (const DinoSpecies& s : content::DinoSpeciesTable())
        if (s.plan != content::DinoBodyPlan::Flier) out.push_back(&s);
    return out;
}

class DinoFeetTest : public testing::TestWithParam<const DinoSpecies*> {};

class DinoHitZoneTest : public testing_support::EngineTest, public testing::WithParamInterface<const DinoSpecies*> {
protected:
    DinoHitZoneTest() { content::RegisterDinoTemplates({}, false); }
    engine::PhysicsWorld physics_;
};

}  // namespace

TEST_P(DinoFeetTest, EveryFootMeetsTheGroundAndOnlyTheSickleClawIsHeldUp) {
    const DinoSpecies& s = *GetParam();
    auto assets = content::MakeDinoAssets(s, false);
    const engine::Mesh& body = *assets->body;
    const content::DinoRig& rig = *assets->rig;
    const float h = s.hipHeight;
    float lowest = 1e9f;
    for (const glm::vec3& p : body.vertices) lowest = std::min(lowest, p.y);
    EXPECT_GT(lowest, -0.01f * h) << "nothing sinks into the ground";
    for (const content::RigLimb& limb : rig.limbs) {
        if (limb.kind != content::LimbKind::HindLeg && limb.kind != content::LimbKind::FrontLeg) continue;
        const int toe = limb.bones[3];
        const glm::vec3 ball = rig.Rest(toe);
        float low = 1e9f, raised = -1e9f, ahead = -1e9f;
        for (size_t i = 0; i < body.vertices.size(); ++i) {
            if (HeaviestBone(body, i) != toe) continue;
            const glm::vec3& p = body.vertices[i];
            low = std::min(low, p.y);
            if (p.y < 0.03f * h) ahead = std::max(ahead, p.z - ball.z);
            if (p.z > ball.z + 0.02f * h) raised = std::max(raised, p.y - ball.y);  // the toes, not the instep behind the ball
        }
        EXPECT_LT(low, 0.01f * h) << rig.bones[toe].name << " stands on the ground";
        EXPECT_GT(ahead, 0.05f * h) << rig.bones[toe].name << ": the toes or the pad reach forward on the ground";
        if (s.plan == content::DinoBodyPlan::Biped) {
            EXPECT_EQ(raised > 0.06f * h, s.sickleClaw) << rig.bones[toe].name << ": a claw held up " << raised / h << " of the hip height";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Walkers, DinoFeetTest, testing::ValuesIn(Walkers()), SpeciesName);

TEST_P(DinoHitZoneTest, ShotsAtTheSkinOfTorsoNeckAndHeadMeetTheHitZonesAtTheSkin) {
    const DinoSpecies& s = *GetParam();
    auto assets = content::MakeDinoAssets(s, false);
    const content::DinoTrunk& trunk = assets->trunk;
    const content::DinoRig& rig = *assets->rig;
    engine::GameObject* root = engine::Instantiate(s.name, glm::vec3(0.0f));
    ASSERT_NE(root, nullptr);
    engine::Physics::SyncTransforms();  // the bones at rest, where the mesh is bound
    // The skin may lie a little outside or inside a zone, by a share of the part's girth.
    const float slack = 0.3f * std::max({rig.torsoHalfHeight, rig.neckBaseRadius, rig.headHalfHeight});
    // From the hips to the snout, leaving out where the neck's and head's zones overlap (the
    // back third of the head) and the snout's tip.
    const float head = trunk.end - trunk.head, from = trunk.hips, to = trunk.end - 0.12f * head;
    const float far = 4.0f * s.length;
    int shots = 0;
    for (float along = from; along <= to; along += (to - from) / 40.0f)
        for (float angle : {0.0f, 90.0f, 180.0f}) {
            if (along > trunk.head && along < trunk.head + 0.35f * head) continue;
            const content::SurfacePoint p = content::TrunkSurface(trunk, along, angle);
            engine::RaycastHit hit;
            ++shots;
            ASSERT_TRUE(engine::Physics::Raycast(p.position + p.normal * far, -p.normal, hit, 2.0f * far))
                << s.name << " at " << along << " of " << trunk.end << ", " << angle << " degrees: a miss";
            const std::string& part = hit.gameObject()->name;
            const std::string where = s.name + " at " + std::to_string(along) + " of " + std::to_string(trunk.end) + ", " +
                                      std::to_string(angle) + " degrees: hit " + part;
            EXPECT_LT(hit.distance, far + slack) << where << ": the skin stands out of the zones";
            // A thigh or wing beside the body is met first, and rightly.
            if (part.find("Leg") == std::string::npos && part.find("Wing") == std::string::npos) {
                EXPECT_GT(hit.distance, far - slack) << where << ": the zone stands out of the skin";
            }
        }
    EXPECT_GT(shots, 100);
}

INSTANTIATE_TEST_SUITE_P(Species, DinoHitZoneTest, testing::ValuesIn([] {
                             std::vector<const DinoSpecies*> all;
                             for (const DinoSpecies& s : content::DinoSpeciesTable()) all.push_back(&s);
                             return all;
                         }()),
                         SpeciesName);
