// The fight's and the hospital's pages, laid out for 1024x768, each ship a 568x320 form
// that only a phone longer than 3:2 loads and a 480x320 one for the other phones (3:2 or
// shorter); the tablet keeps the plain file. The combat page's plain file is laid out at
// half the tablet's size, which its scaling view doubles.

#include <string>

#include "base/PAL/ScreenMetrics.h"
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

}  // namespace
