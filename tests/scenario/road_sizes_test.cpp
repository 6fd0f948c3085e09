// The three sizes through the player's path on the real main scene: the average frame lets only an
// average giant through, the average gate gives the average size back after a button made the
// giant big or small, the follow camera eases back for a big giant and closer for a small one, and
// every obstacle and gate wears the colour of the sizes that pass it, from the content's palette.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/components/mesh_renderer.h"
#include "game/camera/size_camera_distance.h"
#include "game/gameplay/giant/giant_scaler.h"
#include "game/gameplay/giant/material_interpolation.h"
#include "game/gameplay/giant/player_controller.h"
#include "game/gameplay/giant/size_colour.h"
#include "tests/scenario/road_fixture.h"

namespace {

using road_testing::RoadTest;
using road_testing::Timeline;

constexpr const char* BigButton = "Canvas/LevelPanel/Content/SizeButtons/BigButton";
constexpr const char* SmallButton = "Canvas/LevelPanel/Content/SizeButtons/SmallButton";
constexpr const char* FrameTemplate = "templates/obstacles/AverageFrame.template.json";
constexpr const char* AverageGateTemplate = "templates/gates/GateAverage.template.json";

enum class Press { Nothing, Big, Small };

struct Placed {
    const char* templatePath;
    float z;
};

class SizesRoadTest : public RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        finished = std::make_unique<Timeline<LevelFinished>>();
    }

    // Loads the game, lays out the road, presses Play and waits until the giant runs.
    void PlayOn(std::initializer_list<Placed> layout) {
        LoadGame();
        for (const Placed& placed : layout) {
            Place(placed.templatePath, 0.0f, placed.z);
        }
        ASSERT_TRUE(RunUntil([&] { return PanelShown("Canvas/HomePanel"); }, 5.0f));
        Play();
        ASSERT_TRUE(RunUntil([&] { return Clickable(BigButton); }, 5.0f)) << "the size buttons never showed";
    }
    void PressButton(Press press) {
        if (press == Press::Big) {
            Click(BigButton);
        } else if (press == Press::Small) {
            Click(SmallButton);
        }
    }
    [[nodiscard]] float GiantZ() {
        engine::GameObject* giant = Giant();
        return giant != nullptr ? giant->GetTransform().Position().z : 0.0f;
    }
    [[nodiscard]] bool Failed() const {
        return finished->Count() > 0 && finished->Last().LevelResult == LevelResult::Failed;
    }
    // Runs until the giant is past z or the level has failed; true when it got past alive.
    bool RunPast(float z) {
        RunUntil([&] { return GiantZ() > z || Failed(); }, 30.0f);
        Wait(1.2f);  // a failure is reported a second after the hit
        return !Failed() && GiantZ() > z;
    }
    [[nodiscard]] GiantScaler* Scaler() {
        engine::GameObject* giant = Giant();
        return giant != nullptr ? giant->GetComponentInChildren<GiantScaler>() : nullptr;
    }

    std::unique_ptr<Timeline<LevelFinished>> finished;
};

struct FrameCase {
    const char* name;
    Press press;
    bool passes;
};

class AverageFrameTest : public SizesRoadTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(AverageFrameTest, StopsABigAndASmallGiantAndLetsAnAverageOneThrough) {
    PlayOn({{FrameTemplate, 60.0f}});
    PressButton(GetParam().press);
    EXPECT_EQ(RunPast(70.0f), GetParam().passes);
    if (!GetParam().passes) {
        EXPECT_LT(GiantZ(), 63.0f) << "the giant stops at the frame";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, AverageFrameTest,
                         ::testing::Values(FrameCase{"Average", Press::Nothing, true},  // no button
                                           FrameCase{"Big", Press::Big, false},         // hits the lintel
                                           FrameCase{"Small", Press::Small, false}),    // stuck at the hurdle
                         [](const ::testing::TestParamInfo<FrameCase>& row) { return row.param.name; });

class AverageGateTest : public SizesRoadTest, public ::testing::WithParamInterface<Press> {};

TEST_P(AverageGateTest, GivesTheAverageSizeBackAfterAButton) {
    PlayOn({{AverageGateTemplate, 40.0f}, {FrameTemplate, 70.0f}});
    PressButton(GetParam());
    Wait(1.0f);
    GiantScaler* scaler = Scaler();
    ASSERT_NE(scaler, nullptr);
    ASSERT_NE(PlayerController::scale, Scale::Average);
    ASSERT_NE(scaler->Shown(), scaler->medium.Get()) << "the button's model is on screen";

    ASSERT_TRUE(RunUntil([&] { return GiantZ() > 41.0f; }, 10.0f));
    EXPECT_EQ(PlayerController::scale, Scale::Average) << "the gate sets the size at once";
    EXPECT_EQ(Game::Instance()->passedGatesCount, 1) << "it counts as a gate for the revive";
    Wait(0.6f);
    EXPECT_EQ(scaler->Shown(), scaler->medium.Get()) << "the medium model is back after the swap";
    const auto* tint = scaler->Shown()->GetComponent<MaterialInterpolation>();
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->BlendTarget(), tint->materialAverage);
    EXPECT_TRUE(RunPast(75.0f)) << "the frame lets the giant through now";
}

INSTANTIATE_TEST_SUITE_P(Sizes, AverageGateTest, ::testing::Values(Press::Big, Press::Small),
                         [](const ::testing::TestParamInfo<Press>& row) {
                             return row.param == Press::Big ? "FromBig" : "FromSmall";
                         });

TEST_F(SizesRoadTest, TheCameraEasesBackForABigGiantAndCloserForASmallOne) {
    PlayOn({});
    engine::GameObject* cameraObject = Find("Camera Rig/Main Camera");
    ASSERT_NE(cameraObject, nullptr);
    auto distance = [&] {
        const engine::Vector3 giant = Giant()->GetTransform().Position();
        return glm::length(cameraObject->GetTransform().Position() - giant);
    };
    Wait(1.0f);
    const float average = distance();
    const SizeCameraDistance* zoom = GetScene().FindObjectOfType<SizeCameraDistance>();
    ASSERT_NE(zoom, nullptr) << "the follow camera of the main scene eases its distance";
    ASSERT_GT(zoom->bigDistance, 1.05f);
    ASSERT_LT(zoom->smallDistance, 0.95f);

    // The distance each frame from the tap on, until it has settled.
    auto follow = [&](Press press) {
        PressButton(press);
        std::vector<float> track{distance()};
        for (int i = 0; i < 150; ++i) {
            Step();
            track.push_back(distance());
        }
        return track;
    };
    auto largestStep = [](const std::vector<float>& track) {
        float largest = 0.0f;
        for (size_t i = 1; i < track.size(); ++i) {
            largest = std::max(largest, std::abs(track[i] - track[i - 1]));
        }
        return largest;
    };

    const std::vector<float> growing = follow(Press::Big);
    const float big = growing.back();
    // Most of the factor shows in the distance; the rig's damping lag stays as it was.
    EXPECT_GT(big, average * (1.0f + 0.7f * (zoom->bigDistance - 1.0f)))
        << "a big giant is seen from further back";
    EXPECT_LT(largestStep(growing), 0.12f * (big - average)) << "it eases, no jump";
    EXPECT_LT(growing[6] - average, 0.5f * (big - average)) << "a tenth of a second on, it has not got there";

    const std::vector<float> shrinking = follow(Press::Small);
    const float small = shrinking.back();
    EXPECT_LT(small, average * (1.0f - 0.7f * (1.0f - zoom->smallDistance)))
        << "a small giant is seen from closer";
    EXPECT_LT(largestStep(shrinking), 0.12f * (big - small));

    // The finish camera still takes over at the line, whatever the size.
    ASSERT_TRUE(RunUntil([&] { return finished->Count() > 0; }, 40.0f));
    EXPECT_EQ(finished->Last().LevelResult, LevelResult::Completed);
}

// Every obstacle and gate a level places, and the sizes whose colours it wears: the sizes that
// pass it.
struct Wears {
    const char* templatePath;
    std::set<Scale> sizes;
};

TEST_F(SizesRoadTest, EveryObstacleAndGateWearsTheColoursOfTheSizesThatPassIt) {
    const Wears table[] = {
        {"templates/obstacles/Wall.template.json", {Scale::Big}},
        {"templates/obstacles/ClimbWall.template.json", {Scale::Big}},
        {"templates/obstacles/GateBigBlock.template.json", {Scale::Big}},
        {"templates/obstacles/AbyssBlock.template.json", {Scale::Big}},
        {"templates/obstacles/SmallTunnel.template.json", {Scale::Small}},
        {"templates/obstacles/AverageFrame.template.json", {Scale::Average}},
        {"templates/obstacles/NarrowPassage.template.json", {Scale::Average, Scale::Small}},
        {"templates/obstacles/Bridge.template.json", {Scale::Average, Scale::Small}},
        {"templates/obstacles/UpdraftFan.template.json", {Scale::Average, Scale::Small}},
        {"templates/obstacles/MouseHole.template.json", {Scale::Average, Scale::Big}},
        {"templates/obstacles/SideFan.template.json", {Scale::Average, Scale::Big}},
        {"templates/gates/GateBig.template.json", {Scale::Big}},
        {"templates/gates/GateSmall.template.json", {Scale::Small}},
        {"templates/gates/GateAverage.template.json", {Scale::Average}},
    };
    const auto* palette = engine::AssetDatabase::Load<SizePalette>("variables/SizePalette.asset.json");
    ASSERT_NE(palette, nullptr);
    // The palette is the giant's own: its shirts and the gates' colours.
    EXPECT_EQ(palette->big, engine::Color::Hex(0xFF5A36));
    EXPECT_EQ(palette->average, engine::Color::Hex(0x9B6BFF));
    EXPECT_EQ(palette->small, engine::Color::Hex(0x2F8CFF));
    const std::set<std::pair<float, float>> distinct = {{palette->big.r, palette->big.b},
                                                        {palette->average.r, palette->average.b},
                                                        {palette->small.r, palette->small.b}};
    EXPECT_EQ(distinct.size(), 3u) << "three sizes, three colours";

    LoadGame();
    float z = 20.0f;
    for (const Wears& row : table) {
        SCOPED_TRACE(row.templatePath);
        auto* source = engine::AssetDatabase::Load<engine::Template>(row.templatePath);
        ASSERT_NE(source, nullptr);
        engine::GameObject* placed =
            &engine::Instantiate(*source, engine::Vector3(0.0f, 0.0f, z), engine::math::Identity(), nullptr);
        z += 60.0f;
        std::set<Scale> worn;
        for (const SizeColour* mark : placed->GetComponentsInChildren<SizeColour>(true)) {
            worn.insert(mark->size);
            for (engine::MeshRenderer* renderer :
                 mark->GetGameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
                EXPECT_EQ(renderer->Shape().color, palette->Of(mark->size))
                    << renderer->GetGameObject().Path() << " is painted from the palette";
            }
        }
        EXPECT_EQ(worn, row.sizes);
    }
}

}  // namespace
