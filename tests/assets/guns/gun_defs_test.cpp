/*
 * Checks how a gun catalog is read from JSON: once from the shipped data, and twice from damaged
 * text written into a temporary directory. Each test hands LoadGunCatalog an empty error list,
 * then inspects both the list and the guns that Get returns for a type and a number counted from
 * 1. The damaged cases hold the loader to going on after a fault, so that errors are collected
 * while the catalog still answers for guns the text never described.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "assets/data_path.h"
#include "assets/guns/gun_defs.h"
#include "support/fixtures.h"

using namespace content;

namespace {

TEST(GunCatalogTest, ShippedCatalogHasFifteenDistinctGunsPerTypeWithoutFaults) {
    std::vector<std::string> errors;
    GunCatalog c = LoadGunCatalog(DataPath("guns.json").string(), errors);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    for (GunType type : {GunType::Sniper, GunType::Assault}) {
        for (int id = 1; id <= 15; ++id) {
            const GunDef& g = c.Get(type, id);
            EXPECT_EQ(g.id, id);
            EXPECT_FALSE(g.name.empty());
            // Gun 1 has no predecessor to compare with. From 2 on the price must rise strictly, so
            // two neighbours at the same price fail.
            if (id > 1) {
                EXPECT_GT(g.price, c.Get(type, id - 1).price) << "prices rise with the gun number";
                EXPECT_NE(g.name, c.Get(type, id - 1).name);
            }
        }
    }
    EXPECT_EQ(c.Get(GunType::Sniper, 1).price, 0);
    EXPECT_FALSE(c.Get(GunType::Sniper, 1).xray);
    EXPECT_TRUE(c.Get(GunType::Sniper, 2).xray);
}

TEST(GunCatalogTest, FaultsNameFileAndFieldAndLeaveSafeValues) {
    testing_support::TempDir dir;
    std::string path = (dir / "guns.json").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(path) << R"({"sniper": [{"id": 1, "name": "A", "price": "free", "accuracy": 140, "fireRate": 50,
        "reloadTime": 2, "magazine": 5, "clip": 5, "reserve": 10, "delayForShoot": 1, "zoomMultiplier": 2,
        "bodyDamage": 50, "projectileCount": 1, "spreadAim": 0.02, "spreadNormal": 0.08, "xray": false,
        "model": {"stock": "banana", "magazine": "box", "barrel": 1, "scope": 1, "suppressor": false,
                  "bipod": false, "body": "#123456", "accent": "#zz0000", "finish": "plaid", "optic": "iron",
                  "muzzle": "brake", "action": "bolt", "rails": "top", "handguard": "slim"}}]})";
    std::vector<std::string> errors;
    GunCatalog c = LoadGunCatalog(path, errors);
    // Matches any part of any message, so the checks below need not spell out whole messages or
    // depend on their order.
    auto has = [&](const std::string& part) {
        for (auto& e : errors) {
            if (e.find(part) != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(has(path + ": sniper[0].price: expected a whole number"));
    EXPECT_TRUE(has("sniper[0].accuracy: 140 is outside 0..100"));
    EXPECT_TRUE(has("sniper[0].model.stock: \"banana\" is not one of"));
    EXPECT_TRUE(has("sniper[0].model.accent"));
    EXPECT_TRUE(has("sniper[0].model.finish: \"plaid\" is not one of"));
    // "iron" is an accepted value between two bad ones, so a fault must not spill over to its
    // neighbours.
    EXPECT_FALSE(has("sniper[0].model.optic"));
    EXPECT_TRUE(has("sniper: holds 1 guns"));
    EXPECT_TRUE(has("assault: missing"));
    // The 140 from the text is pulled back to the upper bound of 0..100 as well as being reported.
    EXPECT_EQ(c.Get(GunType::Sniper, 1).accuracy, 100);
    EXPECT_EQ(c.Get(GunType::Sniper, 9).name, "Gun 9");  // missing guns get stand-ins
}

TEST(GunCatalogTest, BrokenJsonIsOneErrorWithItsPlace) {
    testing_support::TempDir dir;
    std::string path = (dir / "guns.json").string();
    std::ofstream(path) << "{\"sniper\": [ {\"id\": 1,, }";
    std::vector<std::string> errors;
    GunCatalog c = LoadGunCatalog(path, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("line 1"), std::string::npos) << errors[0];
    // The text never mentions assault guns, yet the last number of that type still answers with
    // its own id.
    EXPECT_EQ(c.Get(GunType::Assault, 15).id, 15);
}

}  // namespace
