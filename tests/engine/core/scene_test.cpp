// Scenes built by code, objects kept across loads, object templates, the random generator.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "support/fixtures.h"

using namespace engine;

namespace {

// Counts the objects that already stand at x = 5 when they wake. The count is static, so a test
// has to reset it before use.
class Marker : public Component {
public:
    static inline int awakeWithParentPose = 0;
    void Awake() override {
        if (transform()->position().x == 5.0f) ++awakeWithParentPose;
    }
};

class SceneTest : public testing_support::EngineTest {
protected:
    SceneTest() {
        SceneManager::RegisterScene({"Boot", 0, [] { GameObject::Create("boot-object"); }, {}});
        // The build index is 1 although the name starts with 0, so a load by name and a load by
        // index cannot be mixed up unnoticed.
        SceneManager::RegisterScene({"0_Menu", 1, [] { GameObject::Create("menu-object"); }, {[] {}, [] {}, [] {}}});
    }
};

TEST_F(SceneTest, LoadSwitchesAtEndOfFrameAndKeepsOnlyPersistentObjects) {
    SceneManager::LoadScene(0);
    // LoadScene only asks for the switch, and the end of this frame carries it out.
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Boot");
    GameObject* kept = GameObject::Create("kept");
    // Not marked itself: it has to survive through its parent.
    GameObject::Create("kept-child", kept->transform());
    DontDestroyOnLoad(kept);
    std::vector<std::string> loaded;
    // Added once Boot is active, so the list should hold the second load alone.
    SceneManager::AddSceneLoadedListener([&](const Scene& s) { loaded.push_back(s.name); });

    SceneManager::LoadScene("0_Menu");
    EXPECT_NE(GameObject::Find("boot-object"), nullptr);  // not before the frame ends
    Frames(1);
    EXPECT_EQ(GameObject::Find("boot-object"), nullptr);
    EXPECT_NE(GameObject::Find("menu-object"), nullptr);
    EXPECT_NE(GameObject::Find("kept-child"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_EQ(loaded, std::vector<std::string>{"0_Menu"});
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndWaitsForActivation) {
    SceneManager::LoadScene(0);
    Frames(1);
    auto op = SceneManager::LoadSceneAsync("0_Menu");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    std::vector<float> progress;
    // Six frames are enough for the held load to reach its ceiling of 0.9, where it waits without
    // switching scenes.
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        progress.push_back(op->progress);
    }
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Boot");
    // With the hold gone, one more frame activates the scene and completes the operation.
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "0_Menu");
}

TEST_F(SceneTest, UnknownScenesAreErrorsThatChangeNothing) {
    LogCapture log;
    SceneManager::LoadScene("Nowhere");
    // The caller gets a null operation for an unknown name. Together with the LoadScene call
    // above, this makes the two errors counted below.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    Frames(1);
    EXPECT_EQ(log.CountAt(LogLevel::Error), 2);
}

TEST_F(SceneTest, TemplatesWakeAtTheirPoseUnderTheirParent) {
    // The factory adds the Marker while its object is still at the origin without a parent. If
    // Awake ran there, it would see x = 0 and the count would stay 0, so waking has to wait until
    // Instantiate has set the pose.
    RegisterTemplate("Marker_1", [] {
        GameObject* go = GameObject::Create("Marker_1");
        go->AddComponent<Marker>();
        return go;
    });
    GameObject* parent = GameObject::Create("parent");
    Marker::awakeWithParentPose = 0;
    // The parent is at the origin, so the world x is 5 whether the position is taken as local or
    // world. The quaternion lists w first and is the identity.
    GameObject* made = Instantiate("Marker_1", {5, 0, 0}, glm::quat(1, 0, 0, 0), parent->transform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform()->parent(), parent->transform());
    EXPECT_EQ(Marker::awakeWithParentPose, 1);
    LogCapture log;
    EXPECT_EQ(Instantiate("Nope"), nullptr);
    EXPECT_EQ(log.CountAt(LogLevel::Error), 1);
}

TEST(RandomTest, RangesFollowTheirBoundsAndSeedsRepeat) {
    // A fixed seed gives the same 2000 draws in each run, so seeing both 0 and 3 is not left to
    // chance.
    Random::InitState(42);
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound of an integer range is excluded, while the float range below may return
        // its upper bound.
        int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        sawMin |= v == 0;
        sawMaxMinusOne |= v == 3;
        float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    // An empty or reversed integer range gives its first bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(7, 3), 7);
    Random::InitState(7);
    int a = Random::Range(0, 1000000);
    // The same seed again must restart the sequence, so the first draw repeats.
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

}  // namespace
