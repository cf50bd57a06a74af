// Layout files: the view each element makes, the order in which element attributes, theme
// entries and include attributes land, includes, and what stands in for what cannot be
// built.

#include <tinyxml2.h>

#include <map>

#include "ViewsFixture.h"
#include "vannic/framework/Widgets/layout/Archive.h"
#include "vannic/framework/Widgets/layout/Layout.h"
#include "vannic/framework/Widgets/layout/Theme.h"
#include "vannic/framework/Widgets/widgets/ButtonView.h"
#include "vannic/framework/Widgets/widgets/ImageView.h"
#include "vannic/framework/Widgets/widgets/LabelView.h"
#include "vannic/framework/Widgets/wrappers/GLLayout.h"

namespace widgets_test {
namespace {

// Layout files by name, as the bundle would hold them, and the names asked for.
std::map<std::string, std::string>& layoutFiles() {
    static std::map<std::string, std::string> files;
    return files;
}
std::vector<std::string>& layoutRequests() {
    static std::vector<std::string> requests;
    return requests;
}

Core::Archive* archiveFromTestFiles(const std::string& name) {
    layoutRequests().push_back(name);
    const auto found = layoutFiles().find(name);
    if (found == layoutFiles().end()) return Core::Archive::defaultInstance();
    Core::Archive* archive = Core::create<Core::Archive>();
    archive->document().Parse(found->second.c_str());
    return archive;
}

Views::View* makeTestButton() { return Widgets::ButtonView::create(); }
Views::View* makeTestLayout() { return Views::Layout::create(); }
Views::View* makeTestLabel() { return Widgets::LabelView::create(); }
Views::View* makeTestImageView() { return Widgets::ImageView::create(); }
Drawing::TextLayer* makeTestTextLayer() { return Core::create<Drawing::TextLayer>(); }
Drawing::ImageLayer* makeTestImageLayer() { return Core::create<Drawing::ImageLayer>(); }

class LayoutInflateTest : public ViewsTest {
protected:
    void SetUp() override {
        // Made before the counted layers are installed: it lives for the process.
        Views::Layout::defaultInstance();
        ViewsTest::SetUp();
        saved_ = Views::viewFactories;
        Views::viewFactories = {{"GLView", &Views::View::create}, {"GLLayout", &makeTestLayout}, {"GLButton", &makeTestButton},
                               {"GLLabel", &makeTestLabel}, {"GLImageView", &makeTestImageView}};
        Core::ArchiveLoader = &archiveFromTestFiles;
        Drawing::TextLayerFactory = &makeTestTextLayer;
        Drawing::ImageLayerFactory = &makeTestImageLayer;
        layoutFiles().clear();
        layoutRequests().clear();
    }
    void TearDown() override {
        Views::viewFactories = saved_;
        Core::ArchiveLoader = nullptr;
        Drawing::TextLayerFactory = nullptr;
        Drawing::ImageLayerFactory = nullptr;
        ViewsTest::TearDown();
    }

    // The view of a document's root element, built with the theme; the caller holds it.
    static Ref<Views::View> inflateText(const std::string& xml, const Views::Theme* theme = nullptr) {
        tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
        document.Parse(xml.c_str());
        Core::AutoreleaseScope scope;
        return Ref<Views::View>(Views::inflate(theme, document.FirstChildElement(), nullptr));
    }
    static Ref<Views::Theme> themeText(const std::string& xml) {
        tinyxml2::XMLDocument document;
        document.Parse(xml.c_str());
        Core::AutoreleaseScope scope;
        return Ref<Views::Theme>(Views::Theme::create(document.FirstChildElement()));
    }
    static Ref<Views::View> load(const std::string& name) {
        Core::AutoreleaseScope scope;
        return Ref<Views::View>(Views::Layout::load(name));
    }

    std::map<std::string, Views::ViewFactory, std::less<>> saved_;
};

TEST_F(LayoutInflateTest, CustomClassPicksTheFactoryWhenRegisteredAndAlwaysNamesTheClass) {
    struct Case {
        const char* xml;
        bool button;
        const char* className;
    };
    const Case cases[] = {
        {R"(<GLView customClass="GLButton"/>)", true, "GLButton"},
        {R"(<GLButton customClass="ShopButton"/>)", true, "ShopButton"},
        {R"(<GLView customClass="ShopPanel"/>)", false, "ShopPanel"},
        {R"(<GLLayout/>)", false, "GLLayout"},
    };
    for (const Case& c : cases) {
        Ref<Views::View> view = inflateText(c.xml);
        EXPECT_EQ(dynamic_cast<Widgets::ButtonView*>(view.get()) != nullptr, c.button) << c.xml;
        EXPECT_EQ(view->className, c.className) << c.xml;
        EXPECT_NE(view.get(), Views::Layout::defaultInstance()) << c.xml;
    }
}

TEST_F(LayoutInflateTest, ADeclarationAndCommentsBeforeTheRootChangeNothing) {
    const char* body = R"(<GLView name="root" size="10, 20"><GLButton name="ok"/><!-- note -->text<GLView name="end"/></GLView>)";
    for (const std::string& xml : {std::string(body), R"(<?xml version="1.0"?><!-- screen -->)" + std::string(body)}) {
        Ref<Views::View> view = inflateText(xml);
        EXPECT_EQ(view->name, "root");
        EXPECT_EQ(view->size, (Views::Size{10, 20}));
        ASSERT_EQ(view->subviews().size(), 2u);
        EXPECT_EQ(view->subviews()[0]->name, "ok");
        EXPECT_EQ(view->subviews()[1]->name, "end");
    }
}

TEST_F(LayoutInflateTest, AnUnregisteredElementBecomesAnEmptyLayoutOfItsOwnAndItsSubtreeIsDropped) {
    Ref<Views::View> view = inflateText(R"(<GLView>
        <Mystery name="a"><GLButton name="inner"/></Mystery>
        <Mystery name="b"/>
        <GLButton name="after"/>
    </GLView>)");
    ASSERT_EQ(view->subviews().size(), 3u);
    Views::View* first = view->subviews()[0].get();
    Views::View* second = view->subviews()[1].get();
    // One view can have one parent: each failed element gets a fresh empty layout.
    for (Views::View* stand : {first, second}) {
        EXPECT_NE(dynamic_cast<Views::Layout*>(stand), nullptr);
        EXPECT_NE(stand, Views::Layout::defaultInstance());
        EXPECT_TRUE(stand->subviews().empty());
        EXPECT_EQ(stand->name, "");
    }
    EXPECT_NE(first, second);
    EXPECT_EQ(view->findSubview("inner"), nullptr);
    EXPECT_EQ(view->subviews()[2]->name, "after");
    EXPECT_EQ(Views::Layout::defaultInstance()->superview(), nullptr);
    // A root that cannot be built is the shared empty layout.
    EXPECT_EQ(inflateText("<Mystery/>").get(), Views::Layout::defaultInstance());
    EXPECT_EQ(inflateText("").get(), Views::Layout::defaultInstance());
}

TEST_F(LayoutInflateTest, TheThemeLandsAfterTheElementAndIncludeAttributesAfterBoth) {
    Ref<Views::Theme> theme = themeText(R"(<Styles>
        <GLView alpha="1.0" tint="#ff0000ff"/>
        <GLButton name="Dim" level="-0.5"/>
    </Styles>)");
    Ref<Views::View> view = inflateText(R"(<GLView alpha="0.5"><GLButton style="Dim" level="0.25" alpha="0.5"/></GLView>)",
                                        theme.get());
    EXPECT_FLOAT_EQ(view->layer()->alpha, 1.0f);
    EXPECT_FLOAT_EQ(view->subviews()[0]->layer()->alpha, 1.0f);
    EXPECT_FLOAT_EQ(view->subviews()[0]->layer()->level, -0.5f);

    layoutFiles()["piece"] = R"(<GLButton name="inside" alpha="0.25"><GLView name="deep"/></GLButton>)";
    layoutFiles()["screen"] = R"(<GLView><include layout="piece" name="renamed" alpha="0.75"/></GLView>)";
    Ref<Views::View> screen = load("screen");
    ASSERT_EQ(screen->subviews().size(), 1u);
    Views::View* included = screen->subviews()[0].get();
    EXPECT_NE(dynamic_cast<Widgets::ButtonView*>(included), nullptr);
    EXPECT_EQ(included->name, "renamed");
    EXPECT_FLOAT_EQ(included->layer()->alpha, 0.75f);
    EXPECT_NE(included->findSubview("deep"), nullptr);
}

TEST_F(LayoutInflateTest, MissingFilesGiveTheSharedEmptyLayoutAndBadNamesAreNotLookedUp) {
    EXPECT_EQ(load("nothing").get(), Views::Layout::defaultInstance());
    EXPECT_EQ(load("nothing").get(), Views::Layout::defaultInstance());
    layoutRequests().clear();
    for (const char* name : {"../secret", "a/b", "..", "/etc/passwd"}) EXPECT_EQ(load(name).get(), Views::Layout::defaultInstance()) << name;
    EXPECT_TRUE(layoutRequests().empty());

    // A missing include still takes the include element's attributes, on a layout of its own.
    layoutFiles()["holder"] = R"(<GLView><include layout="gone" name="slot"/><include name="bare"/></GLView>)";
    Ref<Views::View> holder = load("holder");
    ASSERT_EQ(holder->subviews().size(), 2u);
    EXPECT_EQ(holder->subviews()[0]->name, "slot");
    EXPECT_EQ(holder->subviews()[1]->name, "bare");
    EXPECT_NE(holder->subviews()[0].get(), Views::Layout::defaultInstance());
}

TEST_F(LayoutInflateTest, IncludesThatLoopStopAtTheDepthLimit) {
    layoutFiles()["loop"] = R"(<GLView name="level"><include layout="loop"/></GLView>)";
    Ref<Views::View> view = load("loop");
    int depth = 0;
    for (Views::View* v = view.get(); !v->subviews().empty(); v = v->subviews()[0].get()) ++depth;
    EXPECT_EQ(depth, Views::kMaxIncludeDepth + 1);

    // Two includes of itself per level would double at every level: the count is capped.
    layoutFiles()["twice"] = R"(<GLView><include layout="twice"/><include layout="twice"/></GLView>)";
    layoutRequests().clear();
    Ref<Views::View> wide = load("twice");
    EXPECT_LE(layoutRequests().size(), static_cast<size_t>(Views::kMaxIncludes) + 1);
}

TEST_F(LayoutInflateTest, GLLayoutFillsALayoutWhateverTheRootElementNames) {
    layoutFiles()["dialog"] = R"(<GLButton name="root" customClass="ShopDialog" size="40, 30"><GLButton name="ok"/></GLButton>)";
    Ref<GLLayout> first = GLLayout::layoutWithName("dialog");
    Ref<GLLayout> second = GLLayout::layoutWithName("dialog");
    for (const Ref<GLLayout>& wrapper : {first, second}) {
        Views::View* view = wrapper->handle();
        EXPECT_NE(dynamic_cast<Views::Layout*>(view), nullptr);
        EXPECT_EQ(dynamic_cast<Widgets::ButtonView*>(view), nullptr);
        EXPECT_EQ(view->className, "ShopDialog");
        EXPECT_EQ(view->name, "root");
        EXPECT_EQ(view->size, (Views::Size{40, 30}));
        EXPECT_NE(view->findSubview("ok"), nullptr);
    }
    EXPECT_NE(first->handle()->findSubview("ok"), second->handle()->findSubview("ok"));

    first->setLayoutName("other");
    EXPECT_NE(first->handle()->findSubview("ok"), nullptr);
    Ref<GLLayout> unnamed = make<GLLayout>();
    unnamed->initWithLayoutName(String());
    EXPECT_TRUE(unnamed->handle()->subviews().empty());
    EXPECT_EQ(unnamed->handle()->size, (Views::Size{Views::kFitContent, Views::kFitContent}));
}

TEST_F(LayoutInflateTest, ThemeEntriesReachTheirClassAndNamedStylesOnlyByExactName) {
    Ref<Views::Theme> theme = themeText(R"(<Styles>
        <GLButton name="A" level="-0.1"/>
        <GLButton name="B" level="-0.2"/>
        <GLView name="Faded" alpha="0.5"/>
        <GLScrollView alpha="0.1"/>
        <GLView name="Renamer" userData="7"/>
    </Styles>)");
    ASSERT_EQ(theme->entries().size(), 5u);
    EXPECT_EQ(theme->entries()[4].attributes.count("name"), 0u);

    struct Case {
        const char* xml;
        float level, alpha;
    };
    const Case cases[] = {
        {R"(<GLButton style="A"/>)", -0.1f, 1.0f},
        {R"(<GLButton style="B"/>)", -0.2f, 1.0f},
        {R"(<GLButton/>)", 0.0f, 1.0f},
        {R"(<GLButton style="a"/>)", 0.0f, 1.0f},
        {R"(<GLButton style="Faded"/>)", 0.0f, 0.5f},
        {R"(<GLLayout style="Faded"/>)", 0.0f, 0.5f},
        {R"(<GLView style="A"/>)", 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        Ref<Views::View> view = inflateText(c.xml, theme.get());
        EXPECT_FLOAT_EQ(view->layer()->level, c.level) << c.xml;
        EXPECT_FLOAT_EQ(view->layer()->alpha, c.alpha) << c.xml;
    }
    Ref<Views::View> renamed = inflateText(R"(<GLView name="kept" style="Renamer"/>)", theme.get());
    EXPECT_EQ(renamed->name, "kept");
    EXPECT_EQ(renamed->tag, 7);
}

TEST_F(LayoutInflateTest, LabelAndImageViewEntriesReachLabelsAndImageViewsOnly) {
    Ref<Views::Theme> theme = themeText(R"(<Styles>
        <GLLabel level="-0.3" textColor="#00ff00ff"/>
        <GLImageView name="Sheet" level="-0.4"/>
    </Styles>)");
    struct Case {
        const char* xml;
        float level;
    };
    const Case cases[] = {
        {R"(<GLLabel/>)", -0.3f},
        {R"(<GLLabel style="Sheet"/>)", -0.3f},
        {R"(<GLImageView style="Sheet"/>)", -0.4f},
        {R"(<GLImageView/>)", 0.0f},
        {R"(<GLButton style="Sheet"/>)", 0.0f},
        {R"(<GLView style="Sheet"/>)", 0.0f},
    };
    for (const Case& c : cases) {
        Ref<Views::View> view = inflateText(c.xml, theme.get());
        EXPECT_FLOAT_EQ(view->layer()->level, c.level) << c.xml;
    }
    // The class default lands after the element's own colour.
    Ref<Views::View> label = inflateText(R"(<GLLabel textColor="#ff0000ff"/>)", theme.get());
    const Drawing::Color& color = static_cast<Widgets::LabelView*>(label.get())->textLayer()->textColor;
    EXPECT_EQ(color, (Drawing::Color{0, 1, 0, 1}));
}

}  // namespace
}  // namespace widgets_test
