// The genre's and the game's drive stars over the game's real object graph: which drive
// star each cell makes, status particles, signs, the bar's remaining time, the fade while a
// detail view shows another cell, the arrow and the tournament arena's prize figure.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "tests/test_support/FakeBoardObjectVisuals.h"
#include "tests/test_support/MadeDriveStars.h"
#include "tests/vannic/lumora/Board/CreatureBoardFixture.h"
#include "base/PAL/ScreenMetrics.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/LegacyWall.h"
#include "vannic/framework/BoardObjects/BackgroundSceneDriveStar.h"
#include "vannic/framework/BoardObjects/FarmDriveStar.h"
#include "vannic/framework/BoardObjects/LandDriveStar.h"
#include "vannic/framework/BoardObjects/LegacyWallDriveStar.h"
#include "vannic/framework/BoardObjects/ProceduralLandDriveStar.h"
#include "vannic/framework/BoardObjects/ProgressBarBillboardPrimitive.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Items/CraftBase.h"
#include "vannic/framework/Scene/AnimationPrimitive.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/FarmBillboardPrimitive.h"
#include "vannic/framework/Scene/LocalizableFontBillboardPrimitive.h"
#include "vannic/framework/Scene/Model3D.h"
#include "vannic/framework/Scene/ModelPrimitive.h"
#include "vannic/framework/Scene/ParticleEmittersBillboardPrimitive.h"
#include "vannic/lumora/BoardObjects/DragonBuildingDriveStar.h"
#include "vannic/lumora/BoardObjects/FoliageDriveStar.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Board/LumoraBoardServices.h"

namespace {

class BoardObjectsGameTest : public CreatureBoardFixture {
protected:
    void SetUp() override {
        CreatureBoardFixture::SetUp();
        SingletonSlot<BoardObjectVisuals>::install(visuals_);
        SingletonSlot<GameScreenServices>::install(screen_);
    }
    void TearDown() override {
        madeStars_.clear();
        DriveModel::setCanRenderItemsHook(nullptr);
        SingletonSlot<GameScreenServices>::reset();
        SingletonSlot<BoardObjectVisuals>::reset();
        CreatureBoardFixture::TearDown();
    }

    Ref<Board> loadBoard(const std::string& constants = "", const std::string& board = "") {
        Ref<Board> loaded = load(constants, board);
        GameContext::instance().setDriveStarData(Dictionary::mutableDictionary());
        Clock::setCurrent(make<ManualClock>(kNow));
        return loaded;
    }
    void setEntry(const std::string& key, const Ref<Dictionary>& entry) {
        GameContext::instance().driveStarData()->setObject(Value(entry), Value(key));
    }
    Ref<Item> addItem(int32_t id, int32_t category, int32_t flags = 0) {
        Ref<Item> item = make<Item>();
        item->setId(id);
        item->setCategory(category);
        item->setFlags(flags);
        item->setWidth(120);
        item->setHeight(120);
        GameContext::instance().items()->setObject(Value(item), Value(std::to_string(id)));
        return item;
    }
    void addCraft(int32_t id, int32_t maturity) {
        Ref<CraftBase> craft = make<CraftBase>();
        craft->setId(id);
        craft->setRecipe(Dictionary::mutableWith({{"maturity", maturity}}));
        if (!GameContext::instance().crafts()) GameContext::instance().setCrafts(Dictionary::mutableDictionary());
        GameContext::instance().crafts()->setObject(Value(craft), Value(std::to_string(id)));
    }
    Ref<CellBase> place(int32_t x, int32_t itemId, int32_t startTime = kNow - 1000, int32_t secondaryItemId = 0) {
        Ref<CellBase> cell = CellBase::cellWithX(x, 0, itemId, secondaryItemId, 0, startTime, 0);
        BoardBase::ownBoard()->addCell(cell);
        return cell;
    }
    template <class T>
    Ref<T> starOf(const Ref<CellBase>& cell) {
        Ref<T> star = madeStars_.keep(cast<T>(cell->driveStarInstanceForThisModel()));
        EXPECT_TRUE(star) << "cell of item " << cell->itemId();
        return star;
    }
    static std::string texture(const BillboardPrimitive* billboard) {
        return billboard ? std::string(billboard->currentTexture().view()) : std::string("<none>");
    }

    Ref<RecordingVisuals> visuals_ = make<RecordingVisuals>();
    Ref<FakeGameScreenServices> screen_ = make<FakeGameScreenServices>();
    MadeDriveStars madeStars_;
};

TEST_F(BoardObjectsGameTest, EachCellClassPicksItsDriveStarFirstMatchWins) {
    ASSERT_TRUE(loadBoard());
    addItem(700, 2, 0x20);                     // a river
    addItem(701, 2, 0x80000);                  // a ground-layer tile
    addItem(702, 3)->setPreparationStages(Array::with({Value(Dictionary::with({}))}));
    addItem(703, 8, 0x80000);                  // ground layer before foliage
    addItem(704, 2, 0x10);                     // a road keeps its picture
    addItem(705, 2, 0x200000);                 // a wall stands as a wall model
    const struct {
        int32_t itemId;
        const char* game;
        const char* genre;
    } rows[] = {{700, "DecorationDriveStar", "CreatureBuildingDriveStar"},
                {701, "CreatureGroundTileDriveStar", "CreatureGroundTileDriveStar"},
                {702, "MultiPhaseItemDriveStar", "CreatureBuildingDriveStar"},
                {703, "CreatureGroundTileDriveStar", "CreatureGroundTileDriveStar"},
                {704, "DragonBuildingDriveStar", "CreatureBuildingDriveStar"},
                {705, "GroundAndWallDriveStar", "CreatureBuildingDriveStar"},
                {801, "DragonFoliageDriveStar", "FoliageDriveStar"},
                {501, "CreatureDecorationDriveStar", "CreatureDecorationDriveStar"},
                {3040, "TournamentArenaDriveStar", "CreatureBuildingDriveStar"},
                {4001, "DragonBuildingDriveStar", "CreatureBuildingDriveStar"}};
    for (const auto& row : rows) {
        Ref<CellBase> cell = place(0, row.itemId);
        ASSERT_TRUE(cast<Cell>(cell)) << "the game's cell class";
        Ref<DriveStar> star = madeStars_.keep(cell->driveStarInstanceForThisModel());
        ASSERT_TRUE(star);
        EXPECT_STREQ(star->classInfo().name(), row.game) << row.itemId;
        EXPECT_EQ(star->model(), cell.get());

        Ref<CreatureCell> genre = make<CreatureCell>();
        genre->initWithX(0, 0, row.itemId, 0, 0, kNow, 0, 0, nullptr);
        Ref<DriveStar> genreStar = madeStars_.keep(genre->driveStarInstanceForThisModel());
        ASSERT_TRUE(genreStar);
        EXPECT_STREQ(genreStar->classInfo().name(), row.genre) << row.itemId;
    }
}

TEST_F(BoardObjectsGameTest, ACellAskedForItsViewMakesAndRefreshesItsDriveStar) {
    ASSERT_TRUE(loadBoard());
    Ref<CellBase> cell = place(0, 4001);
    GameControllerBase::instance();  // its own answer is installed first
    DriveModel::setCanRenderItemsHook([] { return true; });
    Ref<DriveStar> view = cell->associatedView();
    ASSERT_TRUE(cast<DragonBuildingDriveStar>(view));
    EXPECT_EQ(cell->associatedView().get(), view.get()) << "kept";
}

}  // namespace

namespace {

TEST_F(BoardObjectsGameTest, StatusParticlesFollowTheCellsActivity) {
    ASSERT_TRUE(loadBoard(R"("typeToSubcategoryMap": {"1": 4})", R"("boardVersion": 2)"));
    addCraft(1, 3600);
    Ref<Item> powered = addItem(710, 3);
    powered->setInfo(Mutable<Dictionary>(Dictionary::mutableWith({{"repowerCost", 20}, {"repowerSpan", 5000}})));
    const int32_t type = cast<CreatureItem>(ItemBase::loadById(2001))->getPrimaryType();
    const String evolving = format("3007-%d_evolving", type);
    setEntry("statusParticles", Dictionary::mutableWith({{"craftStatus_ice", "iceCraft"},
                                                         {evolving, "evolving"},
                                                         {"powered_710", "glow"}}));

    Ref<CellBase> shop = place(0, 3060, kNow - 600);
    shop->setCraftId(1);
    shop->setCraftStartTime(kNow - 600);
    Ref<CellBase> cave = place(240, 3007, kNow - 10, 2001);
    Ref<CellBase> tower = place(480, 710);
    const struct {
        Ref<CellBase> cell;
        String key;
        const char* scheme;
    } rows[] = {{shop, "craftStatus_ice", "iceCraft"}, {cave, evolving, "evolving"}, {tower, "powered_710", "glow"}};
    for (const auto& row : rows) {
        Ref<CreatureBuildingDriveStar> star = starOf<CreatureBuildingDriveStar>(row.cell);
        ASSERT_TRUE(star);
        EXPECT_EQ(star->statusParticleKey(), row.key);
        star->refresh();
        EXPECT_TRUE(visuals_->last().contains(std::string("status ") + row.scheme)) << row.key.view();
        const size_t calls = visuals_->last().calls.size();
        star->refresh();
        EXPECT_FALSE(visuals_->last().contains(std::string("remove ") + row.scheme)) << "an unchanged list stays";
        EXPECT_GT(visuals_->last().calls.size(), calls);
    }
}

TEST_F(BoardObjectsGameTest, CollectSignsArePickedByKindAndTakeTheIceVariantOnBoardVersionTwo) {
    ASSERT_TRUE(loadBoard("", R"("boardVersion": 2)"));
    setEntry("statusCollect900_ice", Dictionary::mutableWith({{"texture", "gift_ice.q7i"}, {"offsetX", 0.3}}));
    Ref<CellBase> tree = place(0, 3010, kNow - 1000);
    Ref<CreatureBuildingDriveStar> star = starOf<CreatureBuildingDriveStar>(tree);
    EXPECT_EQ(star->collectSignKey(), "statusCollect900");
    ASSERT_TRUE(cast<CreatureCell>(tree)->canCollect());
    star->refresh();
    ASSERT_NE(star->existingStatusBillboard(), nullptr);
    EXPECT_EQ(texture(star->existingStatusBillboard()), "gift_ice.q7i");
    EXPECT_EQ(star->existingStatusBillboard()->layer(), 150);
    EXPECT_FLOAT_EQ(star->baseStatusOffset().x, 0.3f) << "the sign bounces around its entry's offset";
    EXPECT_FALSE(star->existingStatusBillboard()->hidden());

    const struct {
        int32_t itemId;
        const char* key;
    } kinds[] = {{3050, "statusCollectFavor"}, {3020, "statusHealReady"}, {3060, "statusCraft"}, {3030, "statusTrade"}};
    for (const auto& kind : kinds)
        EXPECT_EQ(starOf<CreatureBuildingDriveStar>(place(240, kind.itemId))->collectSignKey(), kind.key) << kind.itemId;
}

TEST_F(BoardObjectsGameTest, TheSelectedCraftShopsBarShowsItsRemainingTimeSizedByTheZoom) {
    ASSERT_TRUE(loadBoard());
    addCraft(1, 3600);
    screen_->oneTap = true;
    Ref<CellBase> selected = place(0, 3060, kNow - 600), other = place(240, 3060, kNow - 600);
    for (const Ref<CellBase>& cell : {selected, other}) {
        cell->setCraftId(1);
        cell->setCraftStartTime(kNow - 600);
    }
    GameControllerBase::instance().setSelectedCell(selected);
    Ref<DragonBuildingDriveStar> star = starOf<DragonBuildingDriveStar>(selected);
    star->refresh();
    ProgressBarBillboardPrimitive* bar = star->existingProgressBillboard();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(star->progressBarIsHidden());
    const String expected = StringFormats::stringWithTimeFormatInHours(3000).stringByReplacingOccurrencesOfString("\uFF1A", ":");
    EXPECT_EQ(bar->text(), expected);
    EXPECT_FLOAT_EQ(bar->textFontSize(), 7) << "the game's buildings use a fixed size";
    EXPECT_FLOAT_EQ(bar->width(), 2.0f);
    EXPECT_FLOAT_EQ(bar->margin()[0], 0.13f);
    EXPECT_NEAR(star->progress(), 600.0 / 3600, 1e-6);

    Ref<DragonBuildingDriveStar> unselected = starOf<DragonBuildingDriveStar>(other);
    unselected->refresh();
    ASSERT_NE(unselected->existingProgressBillboard(), nullptr);
    EXPECT_EQ(unselected->existingProgressBillboard()->text(), "");

    // The genre's own size follows the camera's zoom, at least 12.
    Ref<DriveScene> scene = make<DriveScene>();
    DriveEngine::instance().setInstanceScene(scene.get());
    VannicCameraBase* camera = scene->camera();
    ASSERT_NE(camera, nullptr);
    camera->setZoomMin(0);
    camera->setZoomMax(100);
    Ref<CreatureCell> genreCell = make<CreatureCell>();
    genreCell->initWithX(480, 0, 3060, 0, 0, kNow - 600, 0, 0, nullptr);
    genreCell->setCraftId(1);
    BoardBase::ownBoard()->addCell(genreCell);
    GameControllerBase::instance().setSelectedCell(genreCell);
    Ref<CreatureBuildingDriveStar> genre = starOf<CreatureBuildingDriveStar>(genreCell);
    for (const auto& [zoom, size] : {std::pair{5.0f, 12.0f}, std::pair{30.0f, 30.0f}}) {
        camera->setZoom(zoom);
        genre->refresh();
        genre->updateProgressBarTime();
        ASSERT_NE(genre->existingProgressBillboard(), nullptr);
        EXPECT_NEAR(genre->existingProgressBillboard()->textFontSize(), size, 1e-4) << zoom;
        EXPECT_NEAR(genre->existingProgressBillboard()->textOffsetY(), size * 0.1f, 1e-4);
    }
    DriveEngine::instance().setInstanceScene(nullptr);
}

// A building with 2,333 days, 9 hours, 37 minutes and 22 seconds still to build, selected,
// reads its days on its bar, as the longer time texts read them, not hours wrapped at 100.
TEST_F(BoardObjectsGameTest, ABarWithMoreThanAHundredHoursLeftReadsDays) {
    ASSERT_TRUE(loadBoard());
    screen_->oneTap = true;
    constexpr int32_t kLeft = 2333 * 86400 + 9 * 3600 + 37 * 60 + 22;
    Ref<CellBase> building = place(0, 3060, kNow + kLeft);
    GameControllerBase::instance().setSelectedCell(building);
    Ref<DragonBuildingDriveStar> star = starOf<DragonBuildingDriveStar>(building);
    star->refresh();
    ProgressBarBillboardPrimitive* bar = star->existingProgressBillboard();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(), StringFormats::localizedStringWithTimeFormat(kLeft)) << "the days, hours and minutes";
}

TEST_F(BoardObjectsGameTest, AnIdleBuildingCarriesNoBarOnceItsFadeListIsMade) {
    ASSERT_TRUE(loadBoard());
    addCraft(1, 3600);
    Ref<CellBase> idle = place(0, 3060), busy = place(240, 3060);
    busy->setCraftId(1);
    busy->setCraftStartTime(kNow - 600);
    for (const Ref<CellBase>& cell : {idle, busy}) {
        Ref<CreatureBuildingDriveStar> star = starOf<CreatureBuildingDriveStar>(cell);
        star->refresh();
        star->selfRefresh();  // the fade list makes the bar
        ProgressBarBillboardPrimitive* bar = star->existingProgressBillboard();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->hidden(), cell == idle) << "craft " << cell->craftId();
    }
}

TEST_F(BoardObjectsGameTest, ARoostOnABoardOfVersionTwoShowsItsPoweredCountAndBreedingCost) {
    ASSERT_TRUE(loadBoard("", R"("boardVersion": 2)"));
    Ref<CellBase> roost = place(0, 3006, kNow - 100, 2001);
    dynamic_cast<CreatureCell&>(*roost).setPoweredCount(3);
    ItemBase::loadById(2001)->setBuildMaturity(1000);  // the egg hatches in 1000 s
    Ref<CreatureBuildingDriveStar> star = starOf<CreatureBuildingDriveStar>(roost);
    star->refresh();
    ASSERT_FALSE(star->progressBarIsHidden()) << "a nursing roost that is not selected shows its bar";
    star->updateProgressBarTime();
    EXPECT_EQ(star->existingProgressBillboard()->text(), " 3 / 4") << "the creature's breeding favor cost is 4";
}

TEST_F(BoardObjectsGameTest, ADetailViewOfOneHabitatFadesTheOthersOutOverTwoSeconds) {
    ASSERT_TRUE(loadBoard());
    Ref<CellBase> shown = place(0, 4001), other = place(480, 4001);
    Ref<CreatureBuildingDriveStar> shownStar = starOf<CreatureBuildingDriveStar>(shown);
    Ref<CreatureBuildingDriveStar> otherStar = starOf<CreatureBuildingDriveStar>(other);
    for (auto* star : {shownStar.get(), otherStar.get()}) {
        star->refresh();
        star->selfRefresh();
        EXPECT_FALSE(star->hidden()) << "the first self refresh asks to be shown";
        star->selfRefreshForAnimation();
        EXPECT_FALSE(star->animationTimer()) << "already at full alpha: the fade ends at once";
    }
    screen_->detailView = true;
    screen_->detailPoint = shown->point();
    screen_->detailItemId = 4001;
    shownStar->selfRefresh();
    otherStar->selfRefresh();
    EXPECT_FALSE(shownStar->hidden());
    EXPECT_TRUE(otherStar->hidden());
    ASSERT_TRUE(otherStar->animationTimer());
    EXPECT_TRUE(visuals_->decorators[1]->contains("hide events"));
    for (int tick = 1; tick <= 20; ++tick) {
        otherStar->selfRefreshForAnimation();
        EXPECT_NEAR(otherStar->alphaMultiplier(), std::max(0.0, 1 - 0.05 * tick), 1e-5) << tick;
        EXPECT_NEAR(otherStar->existingBillboard()->alphaMultiplier(), otherStar->alphaMultiplier(), 1e-6);
    }
    EXPECT_FALSE(otherStar->animationTimer()) << "faded out: the timer goes";
}

TEST_F(BoardObjectsGameTest, TheArrowBouncesAtThirtyRefreshesASecondOnlyWhileShown) {
    ASSERT_TRUE(loadBoard());
    setEntry("placeArrow", Dictionary::mutableWith({{"texture", "arrow.q7i"}, {"offsetX", 0.5}, {"bounceDistance", 0.2}}));
    Ref<CreatureBuildingDriveStar> star = starOf<CreatureBuildingDriveStar>(place(0, 3007));
    star->refresh();
    star->selfRefresh();
    EXPECT_EQ(star->refreshFrequency(), 15);
    screen_->placing = true;
    screen_->placeMode = 3;
    star->selfRefresh();
    ASSERT_NE(star->existingArrowBillboard(), nullptr);
    EXPECT_FALSE(star->existingArrowBillboard()->hidden());
    EXPECT_EQ(star->refreshFrequency(), 30);
    EXPECT_FLOAT_EQ(star->existingArrowBillboard()->originalOffset().y, std::cos(0.25f) * 0.2f);
    EXPECT_FLOAT_EQ(star->existingArrowBillboard()->originalOffset().x, 0.5f);
    screen_->placing = false;
    star->selfRefresh();
    EXPECT_TRUE(star->existingArrowBillboard()->hidden());
    EXPECT_EQ(star->refreshFrequency(), 15);
}

TEST_F(BoardObjectsGameTest, TheTournamentPrizeWithTwoFormChangesLoadsTheAtlasOfStageThree) {
    ASSERT_TRUE(loadBoard(R"("tournamentFinalPrizeItemId": 2001, "tournamentAnimalStage": 0, "formChangeLevels": [10, 20])"));
    ItemBase::loadById(2001)->setItemView(Mutable<Dictionary>(Dictionary::mutableWith({{"animationBaseName", "emberling"}})));
    EXPECT_EQ(TournamentArenaDriveStar::prizeAtlas(), "emberling_3");
}

// The arena's prize figure, made through the game's visuals, keeps playing: looping, at its
// motion's own speed, drawn as the board's overlays are.
TEST_F(BoardObjectsGameTest, TheTournamentPrizeFigureLoopsAtItsOwnSpeed) {
    SingletonSlot<BoardObjectVisuals>::reset();
    ASSERT_TRUE(loadBoard(R"("tournamentFinalPrizeItemId": 2001, "tournamentAnimalStage": 1)"));
    ItemBase::loadById(2001)->setItemView(Mutable<Dictionary>(Dictionary::mutableWith({{"animationBaseName", "emberling"}})));
    Ref<CellBase> arena = place(0, 3040);
    Ref<TournamentArenaDriveStar> star = starOf<TournamentArenaDriveStar>(arena);
    ASSERT_TRUE(star);
    auto* figure = dynamic_cast<AnimationPrimitive*>(star->tournamentAnimalBillboard());
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->looping());
    EXPECT_FLOAT_EQ(figure->speedScale(), 1);
    EXPECT_FALSE(figure->hidden());
}

TEST_F(BoardObjectsGameTest, FoliageShowsItsClearSignOnceItsRemovalHasFinished) {
    ASSERT_TRUE(loadBoard("", R"("boardVersion": 2)"));
    setEntry("statusClear_ice", Dictionary::mutableWith({{"texture", "clear_ice.q7i"}}));
    GameContext::instance().userInfo()->setFavorAmount(1000, true);
    Ref<CellBase> foliage = place(0, 801, kNow - 50);
    Ref<FoliageDriveStar> star = starOf<FoliageDriveStar>(foliage);
    EXPECT_EQ(star->refreshFrequency(), 8);
    EXPECT_EQ(texture(star->existingStatusBillboard()), "clear_ice.q7i");
    star->selfRefresh();
    EXPECT_TRUE(star->existingStatusBillboard()->hidden()) << "still being removed";
    EXPECT_NEAR(star->progress(), 0.5, 1e-6);
    ASSERT_NE(star->existingProgressBillboard(), nullptr);
    EXPECT_FALSE(star->progressBarIsHidden());

    Clock::setCurrent(make<ManualClock>(kNow + 100));
    star->existingStatusBillboard()->setAlphaMultiplier(0.3f);
    star->selfRefresh();
    EXPECT_FALSE(star->existingStatusBillboard()->hidden());
    EXPECT_TRUE(star->progressBarIsHidden());
    EXPECT_FLOAT_EQ(star->progress(), 1);
}

}  // namespace

namespace {

TEST_F(BoardObjectsGameTest, AGenreBuildingShowsItsOverlayWhileBeingBuiltAndReleasesItAfter) {
    ASSERT_TRUE(loadBoard());
    const String size = ItemBase::loadById(3041)->sizeString();
    setEntry(std::string("constructableOverlay") + size.view().data(), Dictionary::mutableWith({{"texture", "overlay.q7i"}}));
    Ref<CellBase> arena = place(0, 3041, kNow + 100);
    Ref<DragonBuildingDriveStar> star = starOf<DragonBuildingDriveStar>(arena);
    star->refresh();
    ASSERT_NE(star->existingConstructableOverlay(), nullptr);
    EXPECT_EQ(texture(star->existingConstructableOverlay()), "overlay.q7i");
    EXPECT_FALSE(star->existingConstructableOverlay()->hidden());
    EXPECT_FALSE(star->progressBarIsHidden()) << "the build bar shows";

    Clock::setCurrent(make<ManualClock>(kNow + 200));
    star->refresh();
    EXPECT_EQ(star->existingConstructableOverlay(), nullptr) << "built: the overlay goes";
    EXPECT_TRUE(visuals_->last().contains("show ambient"));
}

}  // namespace

// The tutorial as the game registers it under "TutorialHelper".
class HabitatTutorial : public Object {
    DECLARE_CLASS(HabitatTutorial, Object)
public:
    bool running = true;
    int habitatsSeen = 0;
    bool isUserInTutorial() { return running; }
    void constructHabitat() { ++habitatsSeen; }
};
BEGIN_METHODS(HabitatTutorial)
METHOD("isUserInTutorial", &HabitatTutorial::isUserInTutorial)
METHOD("constructHabitat", &HabitatTutorial::constructHabitat)
END_METHODS

namespace {

TEST_F(BoardObjectsGameTest, ARunningTutorialHearsOfABuiltHabitatButNotOfOneBeingBuilt) {
    ASSERT_TRUE(loadBoard());
    Ref<HabitatTutorial> tutorial = make<HabitatTutorial>();
    ClassFactory::instance().setObject(tutorial, "TutorialHelper");
    Ref<CreatureBuildingDriveStar> built = starOf<CreatureBuildingDriveStar>(place(0, 4001));
    Ref<CreatureBuildingDriveStar> building = starOf<CreatureBuildingDriveStar>(place(480, 4001, kNow + 100));
    built->selfRefresh();
    building->selfRefresh();
    EXPECT_EQ(tutorial->habitatsSeen, 1);
    tutorial->running = false;
    built->selfRefresh();
    EXPECT_EQ(tutorial->habitatsSeen, 1);
}

}  // namespace

namespace {

// The game's own visuals, as start-up names them: scene billboards, the scene's particle
// decorator, shared models and text rendered with the platform's fonts.
TEST_F(BoardObjectsGameTest, TheGamesVisualsGiveACellsDriveStarTheScenesPrimitives) {
    SingletonSlot<BoardObjectVisuals>::reset();
    BoardObjectVisuals& visuals = BoardObjectVisuals::instance();
    ASSERT_STREQ(visuals.classInfo().name(), "LumoraBoardObjectVisuals");
    ASSERT_TRUE(loadBoard());
    Ref<CellBase> cell = place(0, 4001);
    GameControllerBase::instance();  // its own answer is installed first
    DriveModel::setCanRenderItemsHook([] { return true; });
    Ref<FarmDriveStar> star = cast<FarmDriveStar>(cell->associatedView());
    ASSERT_TRUE(star);
    EXPECT_TRUE(dynamic_cast<FarmBillboardPrimitive*>(star->billboard()));

    // Status particles play through the scene's decorator and are listed with the star's.
    BoardParticles* particles = star->particleDecorator();
    ASSERT_TRUE(particles);
    std::array<Primitive*, 8> list{};
    const int32_t before = particles->billboardList(list);
    particles->showStatusParticle("glow", false);
    particles->setStatusParticleOffset("glow", {1, 2, 3});
    ASSERT_EQ(particles->billboardList(list), before + 1);
    auto* glow = dynamic_cast<ParticleEmittersBillboardPrimitive*>(list[before]);
    ASSERT_TRUE(glow);
    EXPECT_FALSE(glow->hidden());
    EXPECT_EQ(glow->offset().y, 2);
    particles->removeStatusParticle("glow");
    EXPECT_EQ(particles->billboardList(list), before);

    // Where the main particle draws: setting it makes no billboard (the next refresh's
    // showParticle would drop it), and a main particle shown later draws there.
    particles->showParticle(String());
    const int32_t withoutMain = particles->billboardList(list);
    particles->setLayer(100, 5);
    EXPECT_EQ(particles->billboardList(list), withoutMain);
    particles->showParticle("glow");
    ASSERT_EQ(particles->billboardList(list), withoutMain + 1);
    auto* main = dynamic_cast<ParticleEmittersBillboardPrimitive*>(list[0]);
    ASSERT_TRUE(main);
    EXPECT_FALSE(main->hidden());
    EXPECT_EQ(main->layer(), 100);
    EXPECT_EQ(main->priority(), 5);
    particles->showParticle(String());
    EXPECT_EQ(particles->billboardList(list), withoutMain);

    // A model comes from the shared cache, one that is nowhere gives none.
    Ref<Model3D> quad = make<Model3D>();
    const CRInterleavedVertex corners[4] = {{}, {}, {}, {}};
    quad->addQuadWithVertices(corners);
    Model3DManager::instance().registerModel3D(quad.get(), "tile.obj");
    Ref<ModelPrimitive> tile = visuals.newModelPrimitive("tile.obj");
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->model3D().count(), 6);
    EXPECT_FALSE(visuals.newModelPrimitive("nowhere.obj"));
    Model3DManager::instance().clear();

    Ref<LocalizableFontBillboardPrimitive> text = cast<LocalizableFontBillboardPrimitive>(visuals.newTextBillboard(star.get(), "1:05", 14));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "1:05");
    EXPECT_EQ(text->fontPointSize(), 14);
}

}  // namespace

namespace {

TEST_F(BoardObjectsGameTest, TheGamesBoardDrawsItsLandsWhenItsSceneIsRebuilt) {
    Ref<Board> board = loadBoard();
    ASSERT_TRUE(board);
    GameControllerBase::instance();
    DriveModel::setCanRenderItemsHook([] { return true; });
    ASSERT_TRUE(board->land());
    ASSERT_TRUE(board->proceduralLand());
    EXPECT_EQ(valueForKey(*board, "proceduralLand").object(), board->proceduralLand().get());
    board->reconstructScene();
    EXPECT_TRUE(cast<BackgroundSceneDriveStar>(board->land()->associatedView()));
    Ref<ProceduralLandDriveStar> generated = cast<ProceduralLandDriveStar>(board->proceduralLand()->associatedView());
    ASSERT_TRUE(generated);
    EXPECT_EQ(generated->refreshFrequency(), 30);

    // A land that names the land built from the board: cars only on the two lines outside
    // the 20-unit board, and the same land again when it is drawn anew.
    board->land()->setDriveStarName("LandDriveStar");
    board->setIsBackgroundDirty(true);
    board->reconstructScene();
    Ref<LandDriveStar> land = cast<LandDriveStar>(board->land()->associatedView());
    ASSERT_TRUE(land);
    auto cars = [](LandDriveStar& star) {
        std::vector<std::string> out;
        for (const Ref<Primitive>& p : star.decorPrimitives())
            if (auto* b = dynamic_cast<BillboardPrimitive*>(p.get()); b && texture(b).rfind("cars", 0) == 0)
                out.push_back(texture(b) + format(" %g,%g", b->localPosition().x, b->localPosition().z).str());
        return out;
    };
    const std::vector<std::string> first = cars(*land);
    EXPECT_EQ(first.size(), 13u + 15u);
    for (const Ref<Primitive>& p : land->decorPrimitives())
        if (auto* b = dynamic_cast<BillboardPrimitive*>(p.get()); b && texture(b).rfind("cars", 0) == 0) {
            EXPECT_TRUE(b->localPosition().x == -4 || b->localPosition().z == -4) << b->localPosition().x << "," << b->localPosition().z;
        }
    board->land()->refreshView();
    Ref<LandDriveStar> again = cast<LandDriveStar>(board->land()->associatedView());
    ASSERT_TRUE(again);
    EXPECT_NE(again.get(), land.get());
    EXPECT_EQ(cars(*again), first);

    // Taken out of the world, the board lets both lands' drive stars go and draws its
    // background anew when it comes back.
    board->setIsBackgroundDirty(false);
    GameControllerBase::instance().removeBoardFromWorld(board);
    EXPECT_FALSE(board->land()->existingAssociatedView());
    EXPECT_FALSE(board->proceduralLand()->existingAssociatedView());
    EXPECT_TRUE(board->isBackgroundDirty());
}

// A harvest shows the particle the drive-star data names for it, over the middle of the
// habitat at 1.7 times its size, moved by the item's particle offset: the cell's drive star
// tells its particles about its item.
TEST_F(BoardObjectsGameTest, AHarvestedHabitatShowsTheCollectParticleTheDataNamesEnlargedAtItsItemsOffset) {
    SingletonSlot<BoardObjectVisuals>::reset();  // the game's own particles
    Ref<Board> board = loadBoard(R"("userCitizenEnabled": true)",
                                 R"("serializedCells": "1#0,0,4001,0,0,0,0,{'storedIncome':{'amount':5,'time':99880}}",
                                    "serializedCitizens": "[{'id':3,'itemId':2001,'currentCellId':1,'homeCellId':1,'experience':1}]")");
    ASSERT_TRUE(board);
    Ref<ItemBase> item = ItemBase::loadById(4001);  // the habitat's
    ASSERT_TRUE(item);
    Mutable<Dictionary> view = item->itemView() ? item->itemView()->mutableCopy() : Dictionary::mutableDictionary();
    view->setObject(Value(0.5), "particleOffsetX");
    view->setObject(Value(-0.25), "particleOffsetZ");
    item->setItemView(view);
    board->reconstructScene();
    setEntry("eventParticles", Dictionary::mutableWith({{"collectHabitat", "coinBurst"}}));
    GameControllerBase::instance();
    DriveModel::setCanRenderItemsHook([] { return true; });
    Ref<CreatureCell> habitat = board->cellById(1);
    ASSERT_TRUE(habitat);
    Ref<FarmDriveStar> star = cast<FarmDriveStar>(habitat->associatedView());
    ASSERT_TRUE(star && star->particleDecorator());
    std::array<Primitive*, 16> list{};
    const int32_t before = star->particleDecorator()->billboardList(list);

    ASSERT_TRUE(manager().harvestHabitatCell(habitat.get()));
    ASSERT_EQ(star->particleDecorator()->billboardList(list), before + 1);
    auto* shown = dynamic_cast<ParticleEmittersBillboardPrimitive*>(list[before]);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->particleSchemeFile(), "coinBurst.sch");
    for (const float axis : {shown->scale().x, shown->scale().y, shown->scale().z}) EXPECT_FLOAT_EQ(axis, 1.7f);
    EXPECT_EQ((std::array<float, 3>{shown->originalOffset().x, shown->originalOffset().y, shown->originalOffset().z}),
              (std::array<float, 3>{0.5f, 0, -0.25f}));
}

// The game's services with a camera looking straight down: a screen point (x, y) lies
// over the board point (x, y).
class LookingDown : public LumoraBoardServices {
public:
    Line rayThroughScreenPoint(const Point& pixels) const override {
        const double scale = ScreenMetrics::scale();
        const auto x = static_cast<float>(pixels.x / scale), z = static_cast<float>(pixels.y / scale);
        return Line{Vertex{x, 10, z}, Vertex{x, -10, z}};
    }
};

TEST_F(BoardObjectsGameTest, TheGameFindsTheWallTileUnderATouch) {
    ASSERT_TRUE(loadBoard());
    Ref<ModelVisuals> models = make<ModelVisuals>();
    SingletonSlot<BoardObjectVisuals>::install(models);
    SingletonSlot<BoardServices>::install(make<LookingDown>());
    GameControllerBase::instance();
    DriveModel::setCanRenderItemsHook([] { return true; });

    Ref<LegacyWall> wall = make<LegacyWall>(1, 4);
    Ref<LegacyWallDriveStar> star = cast<LegacyWallDriveStar>(wall->associatedView());
    ASSERT_TRUE(star);
    ASSERT_EQ(star->modelPrimitives().size(), 4u);
    for (int32_t tile = 0; tile < 4; ++tile) {
        // Inside the tile's triangle, which the model places half a unit on.
        const Vertex at = star->modelPrimitives()[tile]->position();
        EXPECT_EQ(BoardServices::instance().wallIntersectionAtPoint(*wall, Point{at.x + 0.75, at.z + 0.75}), tile);
    }
    EXPECT_EQ(BoardServices::instance().wallIntersectionAtPoint(*wall, Point{-20, -20}), -1);
    Ref<LegacyWall> undrawn = make<LegacyWall>(1, 4);
    DriveModel::setCanRenderItemsHook([] { return false; });
    EXPECT_EQ(BoardServices::instance().wallIntersectionAtPoint(*undrawn, Point{0.75, 0.75}), -1) << "nothing drawn, nothing hit";
    SingletonSlot<BoardServices>::reset();
}

}  // namespace
