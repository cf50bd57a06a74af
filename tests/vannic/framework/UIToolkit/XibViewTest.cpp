// Views from interface files: the file chosen per device and orientation, the names kept
// once found, reloading when the device turns, tablet scaling, the no-rotation switch, the
// log line for an attribute the view lacks, and views added by code.

#include <gtest/gtest.h>

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UINib.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/UIToolkit/XibTestSupport.h"

class XibViewTestPanel : public XibView {
    DECLARE_CLASS(XibViewTestPanel, XibView)
};
DEFINE_CLASS(XibViewTestPanel)

class XibViewTestFixedSize : public XibViewTestPanel {
    DECLARE_CLASS(XibViewTestFixedSize, XibViewTestPanel)
public:
    String nibName() const override { return "XibViewTestPanel"; }
    bool allowIPadScaling() const override { return false; }
};
DEFINE_CLASS(XibViewTestFixedSize)

// A file whose second top-level view is a page code lays into the content later.
#define XIB_VIEW_TEST_BOOK_FIELDS(F) F(Ref<UIView>, page, setPage)
class XibViewTestBook : public XibView {
    DECLARE_MODEL(XibViewTestBook, XibView, XIB_VIEW_TEST_BOOK_FIELDS)
};
DEFINE_CLASS(XibViewTestBook)

namespace {

class XibViewTest : public XibScreenTest {
protected:
    void SetUp() override {
        XibScreenTest::SetUp();
        registerClass<XibViewTestPanel>();
        registerClass<XibViewTestFixedSize>();
        registerClass<XibViewTestBook>();
    }
    // Base, one landscape form, a 4-inch landscape form, a tablet portrait form and a phone
    // form; the tag tells them apart.
    void writeForms() {
        writeNib("XibViewTestPanel", 200, 100, 1);
        writeNib("XibViewTestPanel-Landscape", 300, 200, 2);
        writeNib("XibViewTestPanel-Landscape-568h", 340, 200, 3);
        writeNib("XibViewTestPanel-Portrait~ipad", 200, 300, 4);
        writeNib("XibViewTestPanel~iphone", 180, 280, 5);
    }
    static long shownTag(XibView& view) { return view.loadedView() ? view.loadedView()->tag() : 0; }
};

TEST_F(XibViewTest, TheFileFollowsTheDeviceProfileAndOrientation) {
    writeForms();
    struct Case {
        double longSide, shortSide;
        bool tablet;
        long long orientation;
        long tag;
        const char* portraitName;
    };
    const Case cases[] = {
        {480, 320, false, 3, 2, "XibViewTestPanel"},
        {480, 320, false, 1, 5, "XibViewTestPanel"},
        {568, 320, false, 4, 3, "XibViewTestPanel"},
        {568, 320, false, 2, 1, "XibViewTestPanel"},
        {1024, 768, true, 3, 2, "XibViewTestPanel-Portrait~ipad"},
        {1024, 768, true, 1, 4, "XibViewTestPanel-Portrait~ipad"},
    };
    for (const Case& c : cases) {
        useScreen(c.longSide, c.shortSide, c.tablet, c.orientation);
        Ref<XibViewTestPanel> panel = loaded<XibViewTestPanel>();
        SCOPED_TRACE(testing::Message() << c.longSide << "x" << c.shortSide << " orientation " << c.orientation);
        EXPECT_EQ(shownTag(*panel), c.tag);
        EXPECT_EQ(panel->landscapeNibName(), "XibViewTestPanel-Landscape");
        EXPECT_EQ(panel->portraitNibName(), c.portraitName);
        EXPECT_TRUE(panel->observesRotation());
        EXPECT_EQ(panel->frame(), (Rect{{0, 0}, panel->loadedView()->frame().size}));
        EXPECT_EQ(panel->loadedView()->autoresizingMask(), 18u);
        EXPECT_EQ(panel->autoresizingMask(), 36u);
    }
}

TEST_F(XibViewTest, TheBundleIsSearchedOncePerNameAndLaterInstancesTakeTheKeptChoice) {
    writeForms();
    Ref<XibViewTestPanel> first = loaded<XibViewTestPanel>();
    ASSERT_EQ(shownTag(*first), 2);
    // A better form arriving later is not looked for again.
    writeNib("XibViewTestPanel-Landscape~iphone", 320, 200, 6);
    writeNib("XibViewTestPanel-Portrait", 200, 320, 7);
    Ref<XibViewTestPanel> second = loaded<XibViewTestPanel>();
    EXPECT_EQ(shownTag(*second), 2);
    EXPECT_EQ(second->landscapeNibName(), "XibViewTestPanel-Landscape");
    EXPECT_EQ(second->portraitNibName(), "XibViewTestPanel");
}

TEST_F(XibViewTest, TurningTheDeviceReloadsForOrientationsOneToFourKeepingTheCentre) {
    writeForms();
    Ref<XibViewTestPanel> panel = loaded<XibViewTestPanel>();
    panel->setCenter({240, 160});
    Ref<UIView> added = make<UIView>(makeRect(0, 0, 10, 10));
    panel->addSubview(added.get());
    EXPECT_EQ(added->superview(), panel->loadedView()) << "code's views go into the content";

    UIView* before = panel->loadedView();
    for (long ignored : {5L, 6L, 0L}) {
        UIDevice::currentDevice().setOrientation(ignored);
        EXPECT_EQ(panel->loadedView(), before) << ignored;
    }
    UIDevice::currentDevice().setOrientation(1);
    EXPECT_EQ(shownTag(*panel), 5);
    EXPECT_EQ(panel->frame().size, (Size{180, 280}));
    EXPECT_EQ(panel->center(), (Point{240, 160}));
    EXPECT_EQ(added->superview(), nullptr) << "the added view went with the old content";
    UIDevice::currentDevice().setOrientation(4);
    EXPECT_EQ(shownTag(*panel), 2);
    EXPECT_EQ(panel->center(), (Point{240, 160}));
}

TEST_F(XibViewTest, AClassWithOnlyItsBaseFileNeverReloads) {
    writeNib("XibViewTestPanel", 200, 100, 1);
    Ref<XibViewTestPanel> panel = loaded<XibViewTestPanel>();
    EXPECT_EQ(panel->landscapeNibName(), panel->portraitNibName());
    EXPECT_FALSE(panel->observesRotation());
    UIView* before = panel->loadedView();
    UIDevice::currentDevice().setOrientation(1);
    EXPECT_EQ(panel->loadedView(), before);
}

TEST_F(XibViewTest, TabletScalingGrowsTheFileUnlessTheClassKeepsItsSize) {
    writeNib("XibViewTestPanel", 200, 100, 1);
    ConfigManager::instance().setC_SCALING_FACTOR(1.8f);
    EXPECT_EQ(loaded<XibViewTestPanel>()->frame(), makeRect(0, 0, 360, 180));
    EXPECT_EQ(loaded<XibViewTestFixedSize>()->frame(), makeRect(0, 0, 200, 100));
    ConfigManager::instance().setC_SCALING_FACTOR(1);
    EXPECT_EQ(loaded<XibViewTestPanel>()->frame(), makeRect(0, 0, 200, 100));
}

// On a tablet a phone's file is its layout scaled up whole, so a dialog's or a row's content
// fills its enlarged frame; a tablet's own file takes the factor in its size only.
TEST_F(XibViewTest, OnATabletAPhonesFileScalesItsContentAndATabletsOwnFileOnlyItsSize) {
    const std::string child = R"(<object id="badge" class="UIView"><rect key="frame" x="10" y="20" width="30" height="40"/><integer key="tag" value="7"/></object>)";
    writeNib("XibViewTestPanel", 200, 100, 1, "", child);
    useScreen(1024, 768, true, 3);
    ConfigManager::instance().setC_SCALING_FACTOR(2);
    Ref<XibViewTestPanel> phoneFile = loaded<XibViewTestPanel>();
    EXPECT_EQ(phoneFile->frame(), makeRect(0, 0, 400, 200));
    EXPECT_EQ(phoneFile->viewWithTag(7)->frame(), makeRect(20, 40, 60, 80));
    EXPECT_TRUE(phoneFile->contentScaledUp());
    writeNib("XibViewTestPanel~ipad", 200, 100, 2, "", child);
    XibView::resetNibNameCaches();
    Ref<XibViewTestPanel> tabletFile = loaded<XibViewTestPanel>();
    EXPECT_EQ(tabletFile->loadedView()->tag(), 2);
    EXPECT_EQ(tabletFile->frame(), makeRect(0, 0, 400, 200));
    EXPECT_EQ(tabletFile->viewWithTag(7)->frame(), makeRect(10, 20, 30, 40));
    EXPECT_FALSE(tabletFile->contentScaledUp());
}

// The file's other top-level views are part of its layout: on a tablet a phone's file scales
// them with its content, so a page code lays into the content later fills its place there.
TEST_F(XibViewTest, OnATabletAPhonesFileScalesItsOtherViewsWithItsContent) {
    const auto writeBook = [this](const std::string& name) {
        std::ofstream(dir_ / ("res/" + name + ".nib"))
            << R"(<?xml version="1.0" encoding="UTF-8"?><nib version="1"><objects>
<owner id="owner"><connections><outlet property="page" destination="page"/></connections></owner>
<object id="root" class="UIView"><rect key="frame" x="0" y="0" width="200" height="100"/></object>
<object id="page" class="UIView"><rect key="frame" x="0" y="0" width="100" height="80"/><subviews>
<object id="line" class="UIView"><rect key="frame" x="10" y="20" width="30" height="40"/><integer key="tag" value="8"/></object>
</subviews></object></objects></nib>)";
    };
    writeBook("XibViewTestBook");
    Ref<XibViewTestBook> phone = loaded<XibViewTestBook>();
    ASSERT_TRUE(phone->page());
    EXPECT_EQ(phone->page()->frame(), makeRect(0, 0, 100, 80)) << "a phone keeps the file";

    useScreen(1024, 768, true, 3);
    ConfigManager::instance().setC_SCALING_FACTOR(2);
    Ref<XibViewTestBook> phoneFile = loaded<XibViewTestBook>();
    ASSERT_TRUE(phoneFile->page());
    EXPECT_EQ(phoneFile->page()->frame(), makeRect(0, 0, 200, 160));
    EXPECT_EQ(phoneFile->page()->viewWithTag(8)->frame(), makeRect(20, 40, 60, 80));

    writeBook("XibViewTestBook~ipad");
    XibView::resetNibNameCaches();
    Ref<XibViewTestBook> tabletFile = loaded<XibViewTestBook>();
    ASSERT_TRUE(tabletFile->page());
    EXPECT_EQ(tabletFile->page()->frame(), makeRect(0, 0, 100, 80)) << "a tablet's own file is laid out for it";
}

TEST_F(XibViewTest, WithoutAutorotationTheBaseFileLoadsEvenWhenFormsExist) {
    writeForms();
    useScreen(568, 320, false, 3);
    ConfigManager::instance().setC_CASUAL_DONT_AUTOROTATE(true);
    Ref<XibViewTestPanel> panel = loaded<XibViewTestPanel>();
    EXPECT_EQ(shownTag(*panel), 1);
    EXPECT_FALSE(panel->observesRotation());
}

TEST_F(XibViewTest, AnAttributeTheViewLacksIsLoggedOnceWithTheBaseName) {
    writeNib("XibViewTestPanel", 200, 100, 1, "", "", R"(<attribute keyPath="glowColour" type="string" value="red"/>)");
    LogCapture log;
    Ref<XibViewTestFixedSize> panel = loaded<XibViewTestFixedSize>();
    ASSERT_TRUE(panel->loadedView());
    ASSERT_EQ(log.count(), 1u);
    EXPECT_EQ(log.lines()[0], "*** XibView: Undefined user defined runtime attribute 'glowColour' | XibViewTestPanel");
}

TEST_F(XibViewTest, AViewDecodedFromAnotherFileLoadsItsContentButKeepsItsDecodedFrame) {
    writeNib("XibViewTestPanel", 200, 100, 1);
    writeNib("XibViewTestScreen", 480, 320, 9, "",
             R"(<object id="panel" class="XibViewTestPanel"><rect key="frame" x="10" y="20" width="50" height="40"/></object>)");
    ConfigManager::instance().setC_SCALING_FACTOR(1.8f);
    Ref<UINib> nib = UINib::nibWithNibName("XibViewTestScreen", nullptr);
    ASSERT_TRUE(nib);
    Ref<Array> objects = nib->instantiateWithOwner(nullptr, nullptr);
    ASSERT_TRUE(objects && objects->count() == 1);
    Ref<UIView> screen = objects->objectAtIndex(0).as<UIView>();
    ASSERT_EQ(screen->subviews().size(), 1u);
    auto* panel = dynamic_cast<XibViewTestPanel*>(screen->subviews()[0].get());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->frame(), makeRect(10, 20, 50, 40));
    ASSERT_TRUE(panel->loadedView());
    EXPECT_EQ(panel->loadedView()->tag(), 1);
    EXPECT_EQ(panel->loadedView()->frame().size, (Size{200, 100})) << "no scaling, no resize";
}

}  // namespace
