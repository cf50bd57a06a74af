// Interface files: objects, typed properties, the owner's outlets, collections and
// actions, runtime attributes, awakeFromNib, malformed files, and the view-tree dump.

#include <fstream>
#include <sstream>
#include <string>
#include <tuple>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/ui/EventInjector.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UINib.h"
#include "base/platform/ui/UISwitch.h"
#include "base/platform/ui/ViewDump.h"
#include "tests/base/platform/ui/UITestSupport.h"
#include "tests/test_support/LogCapture.h"
#include "tests/test_support/UnansweredCalls.h"

namespace {

#define NIB_OWNER_FIELDS(F)                           \
    F(Ref<UILabel>, titleLabel, setTitleLabel)        \
    F(Ref<Array>, stars, setStars)

class NibOwner : public Object {
    DECLARE_MODEL(NibOwner, Object, NIB_OWNER_FIELDS)
public:
    Ref<UIButton> okButton;
    int pressed = 0;
    void setOkButton(Ref<UIButton> button) { okButton = button; }
    void okPressed(Ref<Object> sender) { ++pressed; }
};

BEGIN_METHODS(NibOwner)
    METHOD("setOkButton:", &NibOwner::setOkButton)
    METHOD("okPressed:", &NibOwner::okPressed)
END_METHODS

class SpecialNibOwner : public NibOwner {
    DECLARE_CLASS(SpecialNibOwner, NibOwner)
};

DEFINE_CLASS(SpecialNibOwner)

// Counts the views made of its class, so a test sees whether a file built anything.
class CountedView : public UIView {
    DECLARE_CLASS(CountedView, UIView)
public:
    static inline int made = 0;
    CountedView() { ++made; }
};

DEFINE_CLASS(CountedView)

#define TEST_BADGE_FIELDS(F)              \
    F(String, caption, setCaption)        \
    F(double, level, setLevel)            \
    F(Ref<UILabel>, partner, setPartner)

// A view of the game's own kind: fields, setters taking geometry and colours, and a
// record of how it was decoded and woken.
class TestBadge : public UIView {
    DECLARE_MODEL(TestBadge, UIView, TEST_BADGE_FIELDS)
public:
    Point anchor;
    Size shadow;
    Rect area;
    Ref<UIColor> tint;
    size_t subviewsAtDecode = 0;
    bool partnerAtWake = false;
    int wakes = 0;
    std::vector<std::string> undefinedKeys;

    void setAnchor(const Point& p) { anchor = p; }
    void setShadow(const Size& s) { shadow = s; }
    void setArea(const Rect& r) { area = r; }
    void setTint(Ref<UIColor> c) { tint = c; }
    bool initWithCoder(NibDecoder& coder) override {
        if (!UIView::initWithCoder(coder)) return false;
        subviewsAtDecode = subviews().size();
        return true;
    }
    void awakeFromNib() override {
        ++wakes;
        partnerAtWake = static_cast<bool>(partner());
    }
    void setValueForUndefinedKey(const Value& value, std::string_view key) override { undefinedKeys.emplace_back(key); }
};

BEGIN_METHODS(TestBadge)
    METHOD("setAnchor:", &TestBadge::setAnchor)
    METHOD("setShadow:", &TestBadge::setShadow)
    METHOD("setArea:", &TestBadge::setArea)
    METHOD("setTint:", &TestBadge::setTint)
END_METHODS

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class NibTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        registerClass<TestBadge>();
        registerClass<NibOwner>();
        registerClass<SpecialNibOwner>();
        registerClass<CountedView>();
        CountedView::made = 0;
        Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/tests/base/platform/ui/data");
    }
    void TearDown() override {
        Bundle::setMainBundlePath("");
        UITest::TearDown();
    }
    static Ref<Array> load(std::string_view xml, Object* owner = nullptr) {
        Ref<UINib> nib = UINib::nibWithData(Data::withString(xml).get());
        return nib ? nib->instantiateWithOwner(owner, nullptr) : nullptr;
    }
};

TEST_F(NibTest, AFixtureLoadsWithItsOwnerConnected) {
    LogCapture log;
    auto owner = make<NibOwner>();
    Ref<UINib> nib = UINib::nibWithNibName("Fixture", nullptr);
    ASSERT_TRUE(nib);
    ExpectUnansweredCalls unanswered;  // the fixture names a class on purpose that nothing registers
    Ref<Array> objects = nib->instantiateWithOwner(owner.get(), nullptr);
    EXPECT_EQ(unanswered.names(), std::vector<std::string>{"NoSuchView"});
    ASSERT_TRUE(objects);
    ASSERT_EQ(objects->count(), 1u);
    Ref<UIView> root = (*objects)[0].as<UIView>();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->frame(), makeRect(0, 0, 200, 100));
    EXPECT_TRUE(root->backgroundColor()->isEqual(UIColor::colorWithWhite(0.5f, 1).get()));
    EXPECT_EQ(root->autoresizingMask(), UIView::FlexibleWidth | UIView::FlexibleHeight);
    ASSERT_EQ(root->subviews().size(), 6u);

    // Outlets: one through a field, one through a setter.
    Ref<UILabel> title = owner->titleLabel();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->superview(), root.get());
    EXPECT_EQ(title->text(), "Hello & welcome");
    EXPECT_EQ(title->font()->fontName(), "DejaVuSans-Bold");
    EXPECT_EQ(title->font()->pointSize(), 14);
    EXPECT_TRUE(title->textColor()->isEqual(UIColor::colorWithRed(1, 0, 0, 1).get()));
    EXPECT_EQ(title->textAlignment(), UILabel::AlignmentCenter);
    ASSERT_TRUE(owner->okButton);
    EXPECT_EQ(owner->okButton->titleForState(UIControl::StateNormal), "OK");
    EXPECT_EQ(owner->okButton->accessibilityLabel(), "Confirm");
    EXPECT_EQ(owner->okButton->titleForState(UIControl::StateHighlighted), "Pressed");
    EXPECT_EQ(owner->okButton->titleForState(UIControl::StateSelected), "OK");

    // The collection keeps file order; an image that is not there leaves the view empty.
    ASSERT_TRUE(owner->stars());
    ASSERT_EQ(owner->stars()->count(), 3u);
    EXPECT_EQ((*owner->stars())[0].ptr<UIView>(), root->subviews()[2].get());
    EXPECT_EQ((*owner->stars())[2].ptr<UIView>(), root->subviews()[4].get());
    EXPECT_EQ((*owner->stars())[0].as<UIImageView>()->image()->name(), "star.png");
    EXPECT_EQ((*owner->stars())[1].as<UIImageView>()->image()->name(), "star");
    EXPECT_FALSE((*owner->stars())[2].as<UIImageView>()->image());

    // Runtime attributes by field, by setter, and the one the badge lacks, once.
    auto badge = cast<TestBadge>(root->subviews()[5]);
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->caption(), "new");
    EXPECT_EQ(badge->level(), 2.5);
    EXPECT_TRUE(badge->isHidden());
    EXPECT_EQ(badge->anchor, (Point{0.5, 1}));
    EXPECT_EQ(badge->shadow, (Size{2, -2}));
    EXPECT_EQ(badge->area, makeRect(1, 2, 3, 4));
    EXPECT_TRUE(badge->tint->isEqual(UIColor::colorWithRed(0, 0.5f, 1, 0.25f).get()));
    EXPECT_EQ(badge->undefinedKeys, std::vector<std::string>{"glowRadius"});
    EXPECT_EQ(badge->subviewsAtDecode, 1u);  // its subviews were there when it decoded
    EXPECT_EQ(badge->wakes, 1);
    EXPECT_TRUE(badge->partnerAtWake);  // woken after every connection was made

    // The unknown class stands in as a plain view, with one log line; so does the image.
    UIView* mystery = badge->subviews()[0].get();
    EXPECT_STREQ(mystery->className(), "UIView");
    EXPECT_EQ(mystery->frame(), makeRect(1, 2, 3, 4));
    ASSERT_EQ(log.count(), 2u);
    EXPECT_NE(log.lines()[0].find("nib_fixture_missing.png"), std::string::npos);
    EXPECT_NE(log.lines()[1].find("NoSuchView"), std::string::npos);

    // The action reaches the owner.
    window_->addSubview(root.get());
    EventInjector(*window_).tap({20, 70});
    EXPECT_EQ(owner->pressed, 1);
}

TEST_F(NibTest, EachInstantiationMakesNewObjectsAndAMissingOwnerLeavesItsLinksOut) {
    ASSERT_TRUE(UINib::nibWithNibName("Fixture", nullptr));
    // A missing picture is logged once a run: this copy names its own, so the fixture's
    // line still comes when that test runs later.
    std::string text = readText(LUMORA_SOURCE_DIR "/tests/base/platform/ui/data/Fixture.nib");
    const std::string picture = "nib_fixture_missing.png";
    ASSERT_NE(text.find(picture), std::string::npos);
    text.replace(text.find(picture), picture.size(), "nib_copy_missing.png");
    Ref<UINib> nib = UINib::nibWithData(Data::withString(text).get());
    ASSERT_TRUE(nib);
    LogCapture log;
    ExpectUnansweredCalls unanswered;  // the fixture's unknown class
    Ref<Array> first = nib->instantiateWithOwner(nullptr, nullptr);
    Ref<Array> second = nib->instantiateWithOwner(nullptr, nullptr);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->firstObject().object(), second->firstObject().object());

    EXPECT_FALSE(UINib::nibWithNibName("NoSuchFile", nullptr));
    EXPECT_FALSE(UINib::nibWithNibName("../data/Fixture", nullptr));  // names stay inside the bundle
}

// A file naming its owner's class, with the owner after a view so that a refusal shows
// whether anything was made first.
std::string ownedFile(const std::string& ownerClass) {
    return "<nib><objects><object id=\"root\" class=\"CountedView\"><subviews><object id=\"title\" class=\"UILabel\"/>"
           "</subviews></object><owner id=\"owner\" class=\"" + ownerClass + "\"><connections>"
           "<outlet property=\"titleLabel\" destination=\"title\"/></connections></owner></objects></nib>";
}

TEST_F(NibTest, AFileNamingItsOwnersClassLoadsWithAnOwnerOfThatClassOrOneBuiltOnIt) {
    auto owner = make<NibOwner>();
    Ref<Array> objects = load(ownedFile("NibOwner"), owner.get());
    ASSERT_TRUE(objects);
    EXPECT_EQ(owner->titleLabel().get(), objects->firstObject().as<UIView>()->subviews()[0].get());

    auto special = make<SpecialNibOwner>();
    ASSERT_TRUE(load(ownedFile("NibOwner"), special.get()));
    EXPECT_TRUE(special->titleLabel());
    EXPECT_EQ(CountedView::made, 2);
}

TEST_F(NibTest, AFileRefusesAnOwnerOfAnotherClassBeforeMakingAnything) {
    auto owner = make<NibOwner>();
    for (const auto& [ownerClass, given, message] : {
             std::tuple<std::string, Object*, std::string>{"SpecialNibOwner", owner.get(), "the owner is a NibOwner, not a SpecialNibOwner"},
             {"UIView", owner.get(), "the owner is a NibOwner, not a UIView"},
             {"NoSuchOwner", owner.get(), "the owner's class \"NoSuchOwner\" is not registered"},
             {"NoSuchOwner", nullptr, "the owner's class \"NoSuchOwner\" is not registered"},
             {"", owner.get(), "the owner's class \"\" is not registered"},
         }) {
        LogCapture log;
        EXPECT_FALSE(load(ownedFile(ownerClass), given)) << ownerClass;
        ASSERT_EQ(log.count(), 1u) << ownerClass;
        EXPECT_NE(log.lines()[0].find(message), std::string::npos) << log.lines()[0];
    }
    EXPECT_EQ(CountedView::made, 0);  // no half-built views
    EXPECT_FALSE(owner->titleLabel());
}

TEST_F(NibTest, AFileNamingItsOwnersClassLoadsWithoutAnOwnerLeavingItsLinksOut) {
    LogCapture log;
    Ref<Array> objects = load(ownedFile("NibOwner"));
    ASSERT_TRUE(objects);
    EXPECT_EQ(objects->firstObject().as<UIView>()->subviews().size(), 1u);
    EXPECT_EQ(log.count(), 0u);
}

TEST_F(NibTest, MalformedFilesGiveNilAndOneLogLine) {
    std::string deep = "<nib><objects>";
    for (int i = 0; i < 40; ++i) deep += "<object id=\"v" + std::to_string(i) + "\" class=\"UIView\"><subviews>";
    for (int i = 0; i < 40; ++i) deep += "</subviews></object>";
    deep += "</objects></nib>";
    const auto view = [](const std::string& inner) { return "<nib><objects><object id=\"v\" class=\"UIView\">" + inner + "</object></objects></nib>"; };
    const struct {
        const char* name;
        std::string xml;
    } cases[] = {
        {"not closed", "<nib><objects>"},
        {"not XML", "nib objects"},
        {"another root", "<layout><objects/></layout>"},
        {"two object lists", "<nib><objects/><objects/></nib>"},
        {"no object list", "<nib/>"},
        {"an object without an id", "<nib><objects><object class=\"UIView\"/></objects></nib>"},
        {"an id twice", "<nib><objects><object id=\"a\" class=\"UIView\"/><object id=\"a\" class=\"UIView\"/></objects></nib>"},
        {"something else among the objects", "<nib><objects><view id=\"a\"/></objects></nib>"},
        {"a rect without a height", view("<rect key=\"frame\" x=\"0\" y=\"0\" width=\"1\"/>")},
        {"a number that is not one", view("<real key=\"alpha\" value=\"half\"/>")},
        {"a number too large", view("<real key=\"alpha\" value=\"1e999\"/>")},
        {"not a number", view("<real key=\"alpha\" value=\"nan\"/>")},
        {"a fraction as an integer", view("<integer key=\"tag\" value=\"1.5\"/>")},
        {"a bool that is neither", view("<bool key=\"hidden\" value=\"maybe\"/>")},
        {"a property without a key", view("<bool value=\"YES\"/>")},
        {"an unknown property type", view("<blob key=\"x\"/>")},
        {"a font of no size", view("<font key=\"font\" name=\"A\" size=\"0\"/>")},
        {"an outlet to nothing", view("<connections><outlet property=\"x\" destination=\"nobody\"/></connections>")},
        {"an unknown connection", view("<connections><link destination=\"v\"/></connections>")},
        {"an unknown control event", view("<connections><action selector=\"a\" destination=\"v\" event=\"wiggle\"/></connections>")},
        {"an unknown runtime type", view("<runtimeAttributes><attribute keyPath=\"k\" type=\"blob\"/></runtimeAttributes>")},
        {"a subview that is no object", view("<subviews><label id=\"l\"/></subviews>")},
        {"subviews nested too deeply", deep},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_FALSE(load(c.xml)) << c.name;
        EXPECT_EQ(log.count(), 1u) << c.name;
    }
    EXPECT_FALSE(UINib::nibWithData(Data::withString("").get()));
}

TEST_F(NibTest, NestingUpToTheLimitLoads) {
    std::string xml = "<nib><objects>";
    for (int i = 0; i <= UINib::kMaxNesting; ++i) xml += "<object id=\"v" + std::to_string(i) + "\" class=\"UIView\"><subviews>";
    for (int i = 0; i <= UINib::kMaxNesting; ++i) xml += "</subviews></object>";
    xml += "</objects></nib>";
    Ref<Array> objects = load(xml);
    ASSERT_TRUE(objects);
    const UIView* v = objects->firstObject().ptr<UIView>();
    int depth = 0;
    while (!v->subviews().empty()) v = v->subviews()[0].get(), ++depth;
    EXPECT_EQ(depth, UINib::kMaxNesting);
}

TEST_F(NibTest, AThreeLevelTreeDumpsAsWrittenByHand) {
    Ref<Array> objects = UINib::nibWithNibName("Tree", nullptr)->instantiateWithOwner(nullptr, nullptr);
    ASSERT_TRUE(objects);
    Ref<UIView> root = objects->firstObject().as<UIView>();
    root->layoutIfNeeded();
    EXPECT_EQ(dumpViewTree(root.get()).str(), readText(LUMORA_SOURCE_DIR "/tests/base/platform/ui/data/Tree.dump.txt"));
}

}  // namespace
