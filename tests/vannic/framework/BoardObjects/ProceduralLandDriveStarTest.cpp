// The generated land: foliage overlays picked from the player's id, signs at the next
// expansions made once however often the land refreshes, particles by board version, the
// clouds, the arrow and the tinted ground while editing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/vannic/framework/BoardObjects/BoardObjectsFixture.h"
#include "vannic/framework/Board/Land.h"
#include "vannic/framework/BoardObjects/ProceduralLandDriveStar.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/ModelPrimitive.h"

namespace {

// A board whose next expansions a test names.
class NextBoard : public BoardBase {
    DECLARE_CLASS(NextBoard, BoardBase)
public:
    Ref<Array> next = Array::mutableArray();
    Ref<Array> nextExpansions() override { return next; }
};

class ArrowScreen : public FakeGameScreenServices {
public:
    bool arrowHidden = true;
    bool lightTreeArrowHidden() const override { return arrowHidden; }
};

}  // namespace

DEFINE_CLASS(NextBoard)

namespace {

class ProceduralLandDriveStarTest : public BoardObjectsTest {
protected:
    void SetUp() override {
        BoardObjectsTest::SetUp();
        SingletonSlot<BoardObjectVisuals>::install(models_);
        SingletonSlot<GameScreenServices>::install(screen_);
        board_ = nextBoard_;
        context().setBoard(board_);
        // Three pictures for locked land.
        Mutable<Dictionary> table = Dictionary::mutableDictionary();
        for (int k = 1; k <= 3; ++k)
            table->setObject(Value(Dictionary::mutableWith({{Value("texture"), Value(String("leaves" + std::to_string(k) + ".q7i"))}})),
                             Value(std::to_string(k)));
        setEntry("foliageOverlays", table);
        setEntry("expansionSignParam", Dictionary::mutableWith({{Value("width"), Value(240.0)},
                                                               {Value("height"), Value(120.0)},
                                                               {Value("x"), Value(-3.0)},
                                                               {Value("z"), Value(2.0)},
                                                               {Value("xOffset"), Value(0.5)},
                                                               {Value("xFlipOffset"), Value(-0.5)}}));
    }
    // A locked block of the board's version; grid units.
    Ref<Expansion> locked(int32_t id, int32_t x, int32_t z, int32_t flags = 0) {
        Ref<Expansion> e = addExpansion(id, x * 120, z * 120, 480, 480, flags);
        e->setBoardVersion(board_->boardVersion());
        return e;
    }
    Ref<ProceduralLandDriveStar> build() {
        land_ = make<ProceduralLand>();
        Ref<ProceduralLandDriveStar> star = madeStars_.keep(cast<ProceduralLandDriveStar>(land_->driveStarInstanceForThisModel()));
        EXPECT_TRUE(star);
        return star;
    }
    static std::vector<std::string> textures(const std::vector<Ref<BillboardPrimitive>>& billboards) {
        std::vector<std::string> out;
        for (const Ref<BillboardPrimitive>& b : billboards) out.push_back(texture(b.get()));
        return out;
    }

    Ref<NextBoard> nextBoard_ = makeBoard<NextBoard>();
    Ref<ModelVisuals> models_ = make<ModelVisuals>();
    Ref<ArrowScreen> screen_ = make<ArrowScreen>();
    Ref<ProceduralLand> land_;
};

TEST_F(ProceduralLandDriveStarTest, LockedLandIsCoveredWithPicturesPickedFromThePlayersId) {
    // Seeds from openssl: user 12345 gives expansion 7 an even seed and expansion 9 an odd one.
    locked(7, 4, 9);
    locked(9, 4, 9);
    Ref<Expansion> named = locked(11, 20, 0);
    named->setDisplayInfo(Dictionary::mutableWith({{Value("textureName"), Value(String("own.q7i"))}}));
    locked(12, 30, 0, 0x1);  // disabled
    locked(13, 10, 0);
    board_->addUserExpansion(UserExpansion::userExpansionWithId(13, 0));  // owned
    Ref<ProceduralLandDriveStar> star = build();
    std::vector<std::string> got = textures(star->foliageOverlayPrimitives());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"leaves2.q7i", "leaves3.q7i", "own.q7i"}));
    for (const Ref<BillboardPrimitive>& overlay : star->foliageOverlayPrimitives()) {
        EXPECT_EQ(overlay->layer(), 100);
        EXPECT_FLOAT_EQ(overlay->width(), 4);
        EXPECT_FLOAT_EQ(overlay->localPosition().y, 0.01f);
        EXPECT_FLOAT_EQ(overlay->originalOffset().x, 1);
    }
    // The same player on another device: the same pictures.
    EXPECT_EQ(textures(build()->foliageOverlayPrimitives()), textures(star->foliageOverlayPrimitives()));
}

TEST_F(ProceduralLandDriveStarTest, SignsStandOnceAtEveryThirdNextExpansionHoweverOftenTheLandRefreshes) {
    for (int i = 0; i < 4; ++i) nextBoard_->next->addObject(Value(locked(20 + i, 10 + i * 4, -4 + i)));
    Ref<Expansion> flipped = nextBoard_->next->objectAtIndex(0).as<Expansion>();
    flipped->setDirection(2);
    Ref<ProceduralLandDriveStar> star = build();
    star->refresh();
    star->refresh();
    // The main sign and two of the four (first and fourth in the sweep).
    ASSERT_EQ(star->expansionArrowPrimitives().size(), 3u);
    const BillboardPrimitive& main = *star->expansionArrowPrimitives()[0];
    EXPECT_EQ(texture(&main), "expansion_sign_256x256.q7i");
    EXPECT_FLOAT_EQ(main.width(), 2);
    EXPECT_FLOAT_EQ(main.localPosition().x, -3);
    EXPECT_FLOAT_EQ(main.originalOffset().x, 0.5f);
    EXPECT_EQ(main.layer(), 100);
    // The land model's tap test sees the same signs.
    EXPECT_EQ(star->expansionArrowPrimitiveArray()->count(), 3u);
    std::vector<std::string> signs = textures(star->expansionArrowPrimitives());
    EXPECT_EQ(std::count(signs.begin(), signs.end(), "expansion_sign_256x256_flip.q7i"), 1);
}

TEST_F(ProceduralLandDriveStarTest, NoSignsAwayFromHomeOrWhileChoosingAnExpansion) {
    nextBoard_->next->addObject(Value(locked(20, 10, 0)));
    screen_->modeValue = 24;
    EXPECT_TRUE(build()->expansionArrowPrimitives().empty());
    screen_->modeValue = 0;
    context().setBoardType(1);
    context().setForeignBoard(board_);
    EXPECT_TRUE(build()->expansionArrowPrimitives().empty());
}

TEST_F(ProceduralLandDriveStarTest, ParticlesFollowTheBoardVersion) {
    struct Case {
        int32_t version;
        size_t props;
    };
    for (const Case& c : {Case{3, 0}, Case{1, 8}, Case{2, 1}}) {
        board_->setBoardVersion(c.version);
        Ref<ProceduralLandDriveStar> star = build();
        EXPECT_EQ(star->propPrimitives().size(), c.props) << c.version;
        for (const Ref<Primitive>& p : star->propPrimitives()) EXPECT_EQ(p->layer(), 101);
        ASSERT_TRUE(star->waterfallBillboard());
        EXPECT_EQ(texture(star->waterfallBillboard()), "waterfall_hole.q7i");
    }
}

TEST_F(ProceduralLandDriveStarTest, CloudsDriftAndTheArrowBouncesOnEachRefresh) {
    setEntry("treeOfLightArrow", Dictionary::mutableWith({{Value("texture"), Value(String("arrow.q7i"))},
                                                         {Value("width"), Value(1.0)},
                                                         {Value("height"), Value(2.0)},
                                                         {Value("offsetX"), Value(0.25)},
                                                         {Value("bounceDistance"), Value(0.5)}}));
    Ref<ProceduralLandDriveStar> star = build();
    star->selfRefresh();
    EXPECT_TRUE(star->arrowBillboard()->hidden()) << "until the game screen asks for it";
    // Cloud B starts half-way across, fully visible.
    EXPECT_FLOAT_EQ(star->cloudB()->alphaMultiplier(), 1);
    EXPECT_NEAR(star->cloudB()->localPosition().x, -32 - 8 * 0.502f, 1e-4);
    EXPECT_NEAR(star->cloudA()->alphaMultiplier(), 2 * std::sin(3.14159265f * 0.002f), 1e-4);
    screen_->arrowHidden = false;
    star->selfRefresh();
    star->selfRefresh();
    BillboardPrimitive* arrow = star->arrowBillboard();
    EXPECT_FALSE(arrow->hidden());
    EXPECT_EQ(texture(arrow), "arrow.q7i");
    EXPECT_EQ(arrow->layer(), 150);
    EXPECT_FLOAT_EQ(arrow->originalOffset().x, 0.25f);
    EXPECT_NEAR(arrow->originalOffset().y, std::cos(0.25f) * 0.5f, 1e-5);
}

TEST_F(ProceduralLandDriveStarTest, EditingTintsTheBoardAndItsCompletedExpansions) {
    Ref<Expansion> typed = locked(30, 10, 0);
    typed->setDisplayInfo(Dictionary::mutableWith({{Value("foliageOverlaysType"), Value(String("Snow"))}}));
    locked(31, 0, 10);
    locked(32, 10, 10);
    board_->addUserExpansion(UserExpansion::userExpansionWithId(30, 0));
    board_->addUserExpansion(UserExpansion::userExpansionWithId(31, 0));
    EXPECT_TRUE(build()->modelPrimitives().empty());
    screen_->movingOrEditing = true;
    Ref<ProceduralLandDriveStar> star = build();
    std::vector<std::string> grounds;
    std::vector<int32_t> vertices;
    for (const Ref<ModelPrimitive>& m : star->modelPrimitives()) {
        grounds.emplace_back(m->textureName().view());
        vertices.push_back(m->model3D().count());
    }
    EXPECT_EQ(grounds, (std::vector<std::string>{"Edit_mode_color.q7i", "Edit_mode_colorSnow.q7i"}));
    EXPECT_EQ(vertices[0], 2 * vertices[1]) << "the board and the plain completed expansion";
}

TEST_F(ProceduralLandDriveStarTest, GroundQuadsLieJustBelowTheBoardWithATenthPerUnit) {
    CRInterleavedVertex quad[4] = {};
    quad[0].r = 7;
    ProceduralLandDriveStar::setVertices(quad, -0.5f, 2, 10, 4);
    ProceduralLandDriveStar::setUV(quad, 3);
    EXPECT_FLOAT_EQ(quad[2].x, 9.5f);
    EXPECT_FLOAT_EQ(quad[2].z, 6);
    EXPECT_FLOAT_EQ(quad[3].y, -0.02f);
    EXPECT_FLOAT_EQ(quad[1].u, 0.95f);
    EXPECT_FLOAT_EQ(quad[2].v, 0.6f);
    EXPECT_FLOAT_EQ(quad[3].u, 0) << "past the count";
    EXPECT_EQ(quad[0].r, 7);
}

TEST_F(ProceduralLandDriveStarTest, TheBaseCoversTheBlocksInReachWithGreyOverlays) {
    locked(40, 2, 2);
    locked(41, 50, 50);  // out of reach
    Ref<ProceduralLandDriveStarBase> base = make<ProceduralLandDriveStarBase>();
    base->initWithModel(make<ProceduralLand>().get());
    ASSERT_EQ(base->propPrimitives().size(), 1u);
    for (const Ref<Primitive>& p : base->propPrimitives()) {
        auto* overlay = dynamic_cast<BillboardPrimitive*>(p.get());
        ASSERT_TRUE(overlay);
        EXPECT_EQ(texture(overlay), "gray_hq.q7i");
        EXPECT_EQ(overlay->layer(), 90);
        EXPECT_FLOAT_EQ(overlay->color().a, 0.5f);
    }
    base->clear();
}

}  // namespace
