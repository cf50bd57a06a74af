// The fight's and the hospital's pages, laid out for 1024x768, each ship a 568x320 form
// that only a phone longer than 3:2 loads and a 480x320 one for the other phones (3:2 or
// shorter); the tablet keeps the plain file. The combat page's plain file is laid out at
// half the tablet's size, which its scaling view doubles.

#include <cstdio>
#include <string>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/device/RectOperations.h"
#include "base/platform/device/ScreenProfile.h"
#include "tests/vannic/lumora/Citizens/CreatureSelectFixture.h"
#include "vannic/lumora/Citizens/CreatureHospitalViewController.h"
#include "vannic/lumora/Combat/CombatViewController.h"
#include "vannic/lumora/Combat/CreatureBattlePlanViewController.h"
#include "vannic/lumora/Combat/RegionMapViewController.h"

namespace {

class PhoneFormsTest : public CreatureSelectFixture {
protected:
    void TearDown() override {
        ScreenProfile::resetCurrent();
        forgetScreen();
        CreatureSelectFixture::TearDown();
    }
    static void forgetScreen() {
        ScreenMetrics::resetCachedValues();
        XibView::resetNibNameCaches();
    }
};

TEST_F(PhoneFormsTest, APhoneLongerThanThreeToTwoLoadsTheTallFormAnotherPhoneTheShortOneAndTheTabletThePlainFile) {
    struct Case {
        const char* screen;
        Size root, combat;
    } cases[] = {{"568x320@2", {568, 320}, {568, 320}},
                 {"480x320@2", {480, 320}, {480, 320}},  // exactly 3:2 is not longer
                 {"1024x768", {480, 320}, {480, 320}},   // a phone's idiom, however big
                 {"1024x768@2:tablet", {1024, 768}, {512, 384}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        ScreenProfile profile;
        ASSERT_TRUE(ScreenProfile::parse(c.screen, profile));
        ScreenProfile::setCurrent(profile);
        forgetScreen();
        const Ref<UIViewController> pages[] = {make<CreatureHospitalViewController>(), make<CreatureBattlePlanViewController>(),
                                               make<RegionMapViewController>(), make<CombatViewController>()};
        for (const Ref<UIViewController>& page : pages) {
            SCOPED_TRACE(page->className());
            ASSERT_TRUE(page->view());
            const Size& root = dynamic_cast<CombatViewController*>(page.get()) ? c.combat : c.root;
            EXPECT_EQ(page->view()->frame().size.width, root.width);
            EXPECT_EQ(page->view()->frame().size.height, root.height);
        }
    }
}

// On every phone the combat page's file, stretched to the landscape window, keeps by its
// masks the fighters' headers at the corners, the level and the buttons centred, the
// buttons on the bottom edge with the ultimate's price on its button, and the hint centred
// above them: a phone of 1024x768 as well as those its files are made for.
TEST_F(PhoneFormsTest, OnEveryPhoneTheCombatPageKeepsItsHeadersAtTheCornersAndItsButtonsCentredAtTheBottom) {
    for (const char* screen : {"568x320@2", "480x320@2", "667x375@2", "1024x768"}) {
        SCOPED_TRACE(screen);
        ScreenProfile profile;
        ASSERT_TRUE(ScreenProfile::parse(screen, profile));
        ScreenProfile::setCurrent(profile);
        forgetScreen();
        double width = 0, height = 0;
        ASSERT_EQ(std::sscanf(screen, "%lfx%lf", &width, &height), 2);
        Ref<CombatViewController> page = make<CombatViewController>();
        ASSERT_TRUE(page->view());
        page->viewDidLoad();
        page->view()->setFrame(makeRect(0, 0, width, height));
        ASSERT_TRUE(page->scalingView());
        page->scalingView()->drawRect(page->scalingView()->bounds());
        const auto inPage = [&](const Ref<UIView>& view) {
            return view && view->superview() ? view->superview()->convertRectToView(view->frame(), page->view()) : Rect{};
        };
        const auto centre = [](const Rect& r) { return r.origin.x + r.size.width / 2; };
        EXPECT_EQ(inPage(page->playerDragonIconImageView()), makeRect(8, 8, 44, 44));
        EXPECT_EQ(inPage(page->enemyDragonIconImageView()), makeRect(width - 52, 8, 44, 44));
        const Rect level = inPage(page->levelLabel()), controls = inPage(page->playerControlsView());
        const Rect ultimate = inPage(page->ultimateButton()), price = inPage(page->ultimateCostLabel()), hint = inPage(page->tutorialLabel());
        EXPECT_NEAR(centre(level), width / 2, 1);
        EXPECT_NEAR(centre(controls), width / 2, 1);
        EXPECT_EQ(controls.origin.y + controls.size.height, height - 4);
        EXPECT_TRUE(rectContainsRect(ultimate, price)) << "the price lies on its button";
        EXPECT_NEAR(centre(hint), width / 2, 1);
        EXPECT_LE(hint.origin.y + hint.size.height, controls.origin.y) << "the hint lies above the buttons";
    }
}

// On the tablet the combat page's half-size file, stretched to the screen as the page is
// entered, is drawn once at twice its size by the page's own scaling pass: the headers at
// the corners, the level and the buttons centred, the buttons on the bottom edge, the
// ultimate's price on its button and the hint above them, all inside the window.
TEST_F(PhoneFormsTest, OnATabletTheCombatPageIsItsFileAtTwiceItsSizeInsideTheWindow) {
    ScreenProfile profile;
    ASSERT_TRUE(ScreenProfile::parse("1024x768@2:tablet", profile));
    ScreenProfile::setCurrent(profile);
    forgetScreen();
    ConfigManager::instance().setC_SCALING_FACTOR(1.8f);
    Ref<CombatViewController> page = make<CombatViewController>();
    ASSERT_TRUE(page->view());
    page->viewDidLoad();
    // The landscape window the game turns the tablet to.
    page->view()->setFrame(makeRect(0, 0, 1024, 768));
    ASSERT_TRUE(page->scalingView());
    page->scalingView()->drawRect(page->scalingView()->bounds());
    EXPECT_TRUE(page->hasLayoutCompleted());
    struct Case {
        const char* what;
        Ref<UIView> view;
        Rect frame;  // in the page
    } cases[] = {
        {"player's picture", page->playerDragonIconImageView(), makeRect(14, 14, 80, 80)},
        {"player's name", page->playerDragonNameLabel(), makeRect(104, 10, 288, 40)},
        {"player's bar", page->emptyPlayerDragonHealthBar(), makeRect(104, 90, 288, 22)},
        {"enemy's picture", page->enemyDragonIconImageView(), makeRect(930, 14, 80, 80)},
        {"enemy's level", page->enemyDragonLevelLabel(), makeRect(830, 50, 90, 36)},
        {"enemy's bar", page->emptyEnemyDragonHealthBar(), makeRect(632, 90, 288, 22)},
        {"level", page->levelLabel(), makeRect(396, 10, 232, 44)},
        {"controls", page->playerControlsView(), makeRect(224, 624, 576, 144)},
        {"first attack", page->attackButton1(), makeRect(224, 632, 180, 126)},
        {"ultimate", page->ultimateButton(), makeRect(620, 632, 180, 126)},
        {"ultimate's price", page->ultimateCostLabel(), makeRect(678, 720, 116, 36)},
        {"hint", page->tutorialLabel(), makeRect(152, 534, 720, 72)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.view);
        EXPECT_EQ(c.view->superview()->convertRectToView(c.view->frame(), page->view()), c.frame);
    }
    page->scalingView()->drawRect(page->scalingView()->bounds());
    EXPECT_EQ(page->attackButton1()->superview()->convertRectToView(page->attackButton1()->frame(), page->view()),
              makeRect(224, 632, 180, 126))
        << "scaled once";
    ConfigManager::instance().setC_SCALING_FACTOR(1);
}

}  // namespace
