// The creature pages and the album from their shipped interface files on the screens they
// have files for: each takes its screen's file and, sized to the screen as the root
// controller sizes a full-screen page, shows every control whole where a tap reaches it.

#include <string>
#include <vector>

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/device/ScreenProfile.h"
#include "tests/vannic/framework/UIToolkit/PageOnScreen.h"
#include "tests/vannic/lumora/Citizens/CreatureSelectFixture.h"
#include "vannic/framework/GameController/RawInputHandler.h"
#include "vannic/framework/UIToolkit/Cells.h"
#include "vannic/lumora/Citizens/CatalogueViewController.h"
#include "vannic/lumora/Citizens/CitizenDetailsViewController.h"
#include "vannic/lumora/Citizens/CreatureBreedingViewController.h"
#include "vannic/lumora/Citizens/CreatureSelectRowView.h"
#include "vannic/lumora/Citizens/CreatureSelectViewController.h"

namespace {

class CreaturePagesOnScreensTest : public CreatureSelectFixture {
protected:
    void TearDown() override {
        RawInputHandler::instance().setOrientation(orientation_);
        ScreenProfile::resetCurrent();
        ScreenMetrics::resetCachedValues();
        CreatureSelectFixture::TearDown();
    }
    // The screen in landscape, as the client turns to.
    static void useLandscapeScreen(const char* name) {
        ASSERT_TRUE(useScreen(name)) << name;
        RawInputHandler::instance().setOrientation(ScreenMetrics::kOrientationLandscapeRight);
    }
    const int64_t orientation_ = RawInputHandler::instance().orientation();
};

TEST_F(CreaturePagesOnScreensTest, EachPageTakesTheFileOfItsScreenAndShowsEveryControlWhereATapReachesIt) {
    load("", R"("4001": {"type": "Item", "id": 4001, "category": 4, "population": 8})", "1#0,0,4001,1,0", "[]");
    struct Case {
        const char* screen;
        const char* suffix;  // of the interface file the page takes
    };
    for (const Case& c : {Case{"1024x768@2:tablet", ""}, Case{"568x320@2", "-568h"}, Case{"480x320@2", "~iphone"}}) {
        useLandscapeScreen(c.screen);
        const Ref<VannicViewController> pages[] = {make<CatalogueViewController>(), make<CitizenDetailsViewController>(),
                                                   make<CreatureSelectViewController>(), make<CreatureBreedingViewController>()};
        for (const Ref<VannicViewController>& page : pages) {
            const std::string where = std::string(page->className()) + " on " + c.screen;
            EXPECT_EQ(page->nibName().str(), page->className() + std::string(c.suffix)) << where;
            ASSERT_TRUE(page->view()) << where;
            EXPECT_EQ(unreachableControlsFillingTheScreen(*page->view()), std::vector<std::string>{}) << where;
        }
        // The breeding page's two lists side by side each hold a creature's row whole.
        auto* breeding = dynamic_cast<CreatureBreedingViewController*>(pages[3].get());
        const Ref<XibViewTableCell> cell = make<XibViewTableCell>(1, CreatureSelectRowView::staticClassInfo(), String("row"));
        ASSERT_TRUE(cell->xibView()) << c.screen;
        for (UITableView* list : {breeding->creature1TableView().get(), breeding->creature2TableView().get()})
            EXPECT_LE(cell->xibView()->frame().size.width, list->bounds().size.width) << c.screen;
    }
}

}  // namespace
