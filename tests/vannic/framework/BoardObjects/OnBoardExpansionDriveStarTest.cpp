// The six edge arrows of a board that grows by expansion items.
#include <gtest/gtest.h>

#include <vector>

#include "tests/vannic/framework/BoardObjects/BoardObjectsFixture.h"
#include "vannic/framework/Board/OnBoardExpansion.h"
#include "vannic/framework/BoardObjects/OnBoardExpansionDriveStar.h"

namespace {

class WantedArrows : public OnBoardExpansion {
    DECLARE_CLASS(WantedArrows, OnBoardExpansion)
public:
    bool wanted = true;
    bool shouldShowArrow() const override { return wanted; }
};

class AdScreen : public FakeGameScreenServices {
public:
    bool ad = false;
    bool promotionAdBillboardShown() const override { return ad; }
};

}  // namespace

DEFINE_CLASS(WantedArrows)

namespace {

class OnBoardExpansionDriveStarTest : public BoardObjectsTest {
protected:
    void SetUp() override {
        BoardObjectsTest::SetUp();
        SingletonSlot<GameScreenServices>::install(adScreen_);
        Mutable<Dictionary> arrows = Dictionary::mutableDictionary();
        arrows->setObject(Value(String("arrow_s.q7i")), Value("southTexture"));
        arrows->setObject(Value(String("arrow_e.q7i")), Value("eastTexture"));
        arrows->setObject(Value(2.0), Value("width"));
        arrows->setObject(Value(1.5), Value("height"));
        setEntry("onBoardExpansion", arrows);
        board_->setHeight(960);
    }
    Ref<OnBoardExpansionDriveStar> star() {
        Ref<OnBoardExpansionDriveStar> s = cast<OnBoardExpansionDriveStar>(model_->driveStarInstanceForThisModel());
        EXPECT_TRUE(s);
        s->refresh();
        return s;
    }
    std::vector<std::vector<float>> positions(const OnBoardExpansionDriveStar& s) {
        std::vector<std::vector<float>> out;
        for (const Ref<BillboardPrimitive>& a : s.arrows()) out.push_back({a->localPosition().x, a->localPosition().y, a->localPosition().z});
        return out;
    }

    Ref<AdScreen> adScreen_ = make<AdScreen>();
    Ref<WantedArrows> model_ = make<WantedArrows>();
};

TEST_F(OnBoardExpansionDriveStarTest, ArrowsStandAlongTheFarEdgesOfTheAllowedArea) {
    Ref<OnBoardExpansionDriveStar> s = star();
    ASSERT_EQ(s->arrows().size(), 6u);
    const std::vector<std::vector<float>> expected{{0, 0, 9.2f}, {5, 0, 9.2f}, {10, 0, 9.2f},
                                                   {11.2f, 0, 0}, {11.2f, 0, 4}, {11.2f, 0, 8}};
    EXPECT_EQ(positions(*s), expected);
    EXPECT_EQ(texture(s->arrows()[2].get()), "arrow_s.q7i");
    EXPECT_EQ(texture(s->arrows()[3].get()), "arrow_e.q7i");
    EXPECT_EQ(s->arrows()[0]->layer(), 150);
    EXPECT_FALSE(s->arrows()[0]->hidden());

    // 1250 is still 10 grid units: nothing moves.
    s->arrows()[2]->setPosition({-1, -1, -1});
    board_->setWidth(1250);
    s->refresh();
    EXPECT_EQ(s->arrows()[2]->localPosition().x, -1);
    board_->setWidth(1440);
    s->refresh();
    EXPECT_EQ(s->arrows()[2]->localPosition().x, 12);
}

TEST_F(OnBoardExpansionDriveStarTest, ThePromotionAdHidesTheFirstTwoArrows) {
    adScreen_->ad = true;
    Ref<OnBoardExpansionDriveStar> s = star();
    std::vector<bool> hidden;
    for (const Ref<BillboardPrimitive>& a : s->arrows()) hidden.push_back(a->hidden());
    EXPECT_EQ(hidden, (std::vector<bool>{true, true, false, false, false, false}));
    model_->wanted = false;
    s->refresh();
    for (const Ref<BillboardPrimitive>& a : s->arrows()) EXPECT_TRUE(a->hidden());
}

}  // namespace
