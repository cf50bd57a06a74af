// Screen types per device, interface-file names per device and orientation with their
// cache, scaled sizes, anchor points moved in place and views set up from dictionaries.

#include <gtest/gtest.h>

#include <fstream>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/JsonParser.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UILabel.h"
#include "tests/test_support/TempDirectory.h"

namespace {

class ViewUtilScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigManager::resetInstance();
        ViewUtil::resetCaches();
        Bundle::setMainBundlePath(dir_.path());
    }
    void TearDown() override {
        Bundle::setMainBundlePath("");
        ViewUtil::resetCaches();
        ScreenProfile::resetCurrent();
        ScreenMetrics::resetCachedValues();
        ConfigManager::resetInstance();
    }
    static void useScreen(double longSide, double shortSide, double scale, bool tablet) {
        ScreenProfile::setCurrent({Size{shortSide, longSide}, scale, tablet ? UserInterfaceIdiom::Pad : UserInterfaceIdiom::Phone});
        ScreenMetrics::resetCachedValues();
    }
    void addNib(const std::string& name) { std::ofstream(dir_ / (name + ".nib")) << "<nib/>"; }
    void removeNib(const std::string& name) { Files::removeItem(dir_ / (name + ".nib")); }
    static Ref<Dictionary> json(const char* text) { return JsonParser::parseWithString(text).as<Dictionary>(); }

    TempDirectory dir_;
};

TEST_F(ViewUtilScreensTest, ScreenTypesFollowIdiomAspectAndScale) {
    struct Case {
        double longSide, shortSide, scale;
        bool tablet;
        int type;
    } cases[] = {
        {1024, 768, 2, true, 50}, {1024, 768, 1, true, 40}, {1136, 640, 2, false, 30}, {1136, 640, 1, false, 30},
        {960, 640, 2, false, 20}, {960, 640, 1, false, 10}, {960, 640, 3, false, 10},
    };
    for (const Case& c : cases) {
        useScreen(c.longSide, c.shortSide, c.scale, c.tablet);
        EXPECT_EQ(ViewUtil::screenType(), c.type) << c.longSide << "x" << c.shortSide << "@" << c.scale << (c.tablet ? " tablet" : "");
    }
}

TEST_F(ViewUtilScreensTest, NibNamesPreferTheMostSpecificFileAndAreKept) {
    useScreen(1024, 768, 2, true);
    addNib("Dialog~ipad");
    for (long long orientation : {1, 3, 4}) EXPECT_EQ(ViewUtil::nibNameForClassName("Dialog", orientation), "Dialog~ipad") << orientation;
    ViewUtil::resetCaches();
    addNib("Dialog-Portrait");
    EXPECT_EQ(ViewUtil::nibNameForClassName("Dialog", 1), "Dialog-Portrait");
    EXPECT_EQ(ViewUtil::nibNameForClassName("Dialog", 3), "Dialog~ipad");
    // A repeat is answered from the cache, whatever the bundle holds now.
    removeNib("Dialog-Portrait");
    EXPECT_EQ(ViewUtil::nibNameForClassName("Dialog", 1), "Dialog-Portrait");
    EXPECT_EQ(ViewUtil::cachedNibNamesForClassNameAndOrientation()->stringForKey("Dialog-Portrait~ipad"), "Dialog-Portrait");
    EXPECT_EQ(ViewUtil::nibNameForClassName("Nothing", 1), "Nothing");
}

TEST_F(ViewUtilScreensTest, NibNamesTellOrientationsAndPhonesApart) {
    addNib("Panel-Landscape-568h");
    addNib("Panel-Portrait-568h");
    addNib("Panel-Landscape~iphone");
    addNib("Panel-Portrait~iphone");
    useScreen(1136, 640, 2, false);
    struct Case {
        long long orientation;
        const char* name;
    } tall[] = {{0, "Panel-Portrait-568h"}, {1, "Panel-Portrait-568h"}, {2, "Panel-Portrait-568h"},
                {3, "Panel-Landscape-568h"}, {4, "Panel-Landscape-568h"}, {5, "Panel-Portrait-568h"}};
    for (const Case& c : tall) EXPECT_EQ(ViewUtil::nibNameForClassName("Panel", c.orientation), c.name) << c.orientation;
    ViewUtil::resetCaches();
    useScreen(960, 640, 2, false);
    EXPECT_EQ(ViewUtil::nibNameForClassName("Panel", 3), "Panel-Landscape~iphone");
}

TEST_F(ViewUtilScreensTest, ScaledGeometryKeepsTheFirstFactorOfOneOrMore) {
    ConfigManager::instance().setC_SCALING_FACTOR(1.8f);
    const Size size = ViewUtil::scaledSizeMake(5, 10);
    EXPECT_EQ(size.width, static_cast<double>(5 * 1.8f));
    const Rect rect = ViewUtil::scaledRectMake(makeRect(1, 2, 3, 4));
    EXPECT_EQ(rect.origin.x, static_cast<double>(1.8f));
    ConfigManager::instance().setC_SCALING_FACTOR(3);
    EXPECT_EQ(ViewUtil::scaledRectMake(makeRect(1, 2, 3, 4)), rect);
    ViewUtil::resetCaches();
    ConfigManager::instance().setC_SCALING_FACTOR(0.5f);
    EXPECT_EQ(ViewUtil::scaledSizeMake(4, 4), (Size{2, 2}));
    ConfigManager::instance().setC_SCALING_FACTOR(2);  // a factor below 1 was not kept
    EXPECT_EQ(ViewUtil::scaledSizeMake(4, 4), (Size{8, 8}));
}

TEST_F(ViewUtilScreensTest, FrameSizesAreKeptPerClass) {
    Ref<UIView> first = make<UIView>(makeRect(0, 0, 40, 30));
    Ref<UIView> second = make<UIView>(makeRect(0, 0, 80, 60));
    EXPECT_EQ(ViewUtil::cachedFrameSize(first.get()), (Size{40, 30}));
    EXPECT_EQ(ViewUtil::cachedFrameSize(second.get()), (Size{40, 30}));
    Ref<UILabel> label = make<UILabel>();
    label->setFrame(makeRect(0, 0, 10, 5));
    EXPECT_EQ(ViewUtil::cachedFrameSize(label.get()), (Size{10, 5}));
}

TEST_F(ViewUtilScreensTest, MovingTheAnchorPointLeavesTheViewInPlace) {
    for (const AffineTransform& transform : {AffineTransform{}, AffineTransform{2, 0, 0, 2, 0, 0}, AffineTransform::makeRotation(0.5)}) {
        Ref<UIView> view = make<UIView>(makeRect(10, 20, 100, 50));
        view->setTransform(transform);
        const Rect before = view->frame();
        ViewUtil::setAnchorPoint({0, 1}, view.get());
        EXPECT_EQ(view->layer()->anchorPoint(), (Point{0, 1}));
        EXPECT_NEAR(view->layer()->frame().origin.x, before.origin.x, 1e-9);
        EXPECT_NEAR(view->layer()->frame().origin.y, before.origin.y, 1e-9);
    }
}

TEST_F(ViewUtilScreensTest, SetUpFromADictionaryTakesWhatIsWellFormed) {
    ConfigManager::instance().setC_SCALING_FACTOR(2);
    Ref<UILabel> label = make<UILabel>();
    label->setFrame(makeRect(1, 1, 1, 1));
    label->setFont(UIFont::fontWithName("DejaVuSans", 12));
    label->setTextColor(UIColor::blackColor());
    ViewUtil::setupView(label.get(), json(R"({"frame":{"x":5,"y":6,"width":70,"height":8},"font":{"size":20,"color":[1,0,0,0.5]}})").get());
    EXPECT_EQ(label->frame(), makeRect(10, 12, 140, 16));
    EXPECT_EQ(label->font()->fontName(), "DejaVuSans");
    EXPECT_EQ(label->font()->pointSize(), 20);
    EXPECT_TRUE(label->textColor()->isEqual(UIColor::colorWithRed(1, 0, 0, 0.5f).get()));

    // A short colour, a frame or font that is no dictionary, and colour entries that are
    // no numbers leave the label as it was.
    for (const char* text : {R"({"font":{"color":[0,1]}})", R"({"frame":[1,2,3,4],"font":"Serif"})", R"({"font":{"color":[0,1,"x",1]}})",
                             R"({"font":{"style":7,"size":"big"}})"}) {
        ViewUtil::setupView(label.get(), json(text).get());
        EXPECT_EQ(label->frame(), makeRect(10, 12, 140, 16)) << text;
        EXPECT_EQ(label->font()->pointSize(), 20) << text;
        EXPECT_TRUE(label->textColor()->isEqual(UIColor::colorWithRed(1, 0, 0, 0.5f).get())) << text;
    }
    // Fonts are for labels only.
    Ref<UIView> plain = make<UIView>();
    ViewUtil::setupView(plain.get(), json(R"({"frame":{"x":1},"font":{"size":3}})").get());
    EXPECT_EQ(plain->frame(), makeRect(2, 0, 0, 0));
}

}  // namespace
