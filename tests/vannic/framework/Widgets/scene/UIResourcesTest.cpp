// Images, fonts and layout files for the widget framework: which atlas an image comes from,
// the keys images are shared under, pictures from files on power-of-two textures, font
// sizes, and names that must not become paths.

#include <map>

#include "UISceneFixture.h"
#include "base/platform/gl/PngWriter.h"
#include "tests/test_support/TempDirectory.h"
#include "vannic/framework/Widgets/layout/Layout.h"

namespace widgets_scene_test {
namespace {

// Content files the download manager would report, by name, and the names asked for.
std::map<std::string, std::string>& contentFiles() {
    static std::map<std::string, std::string> files;
    return files;
}
std::vector<std::string>& contentRequests() {
    static std::vector<std::string> requests;
    return requests;
}
String findTestContent(const String& name) {
    contentRequests().push_back(name.str());
    const auto found = contentFiles().find(name.str());
    return found == contentFiles().end() ? String() : String(found->second);
}

class UIResourcesTest : public UISceneTest {
protected:
    void SetUp() override {
        UISceneTest::SetUp();
        saved_ = Q7UI::findContentFile;
        Q7UI::findContentFile = &findTestContent;
        contentFiles().clear();
        contentRequests().clear();
    }
    void TearDown() override {
        Q7UI::findContentFile = saved_;
        UISceneTest::TearDown();
    }
    // An own-format file in the content folder under the name.
    void addQ7iFile(const std::string& name) {
        const std::string path = folder_ / name;
        ASSERT_TRUE(Q7i::initWithWidth(8, 8, 2, 32, true)->writeToFile(String(path)));
        contentFiles()[name] = path;
    }
    // An atlas whose texture is loaded and whose coordinates hold one picture.
    void addAtlas(const std::string& atlas, const std::string& picture, const char* coordinates) {
        contentFiles()[atlas + ".q7i"] = folder_ / (atlas + ".q7i");
        TextureManager::createTextureForQ7i(*Q7i::initWithWidth(16, 16, 2, 32, true), String(atlas));
        const std::string path = folder_ / (atlas + ".txt");
        const std::string text = "1\n" + picture + ".png\n" + coordinates + "\n";
        ASSERT_TRUE(Files::writeFileAtomically(path, text.data(), text.size()));
        TextureManager::processTexDownload(String(atlas + ".txt"), String(path));
    }
    static Ref<Drawing::Image> named(const std::string& name, float density) {
        Core::AutoreleaseScope scope;
        return Ref<Drawing::Image>(Drawing::ImageLoader(name, density));
    }
    static const TextureAtlasImage& uvOf(const Ref<Drawing::Image>& image) {
        return dynamic_cast<const Q7UIImage&>(*image).subImage();
    }

    TempDirectory folder_;
    Q7UI::ContentFileFinder saved_ = nullptr;
};

TEST_F(UIResourcesTest, TheAtlasOrderFollowsTheScreenScaleAndTheScalingFactor) {
    struct Case {
        double scale;
        float factor;
        const char* first;
    };
    for (const Case& c : {Case{2, 1, "footer_ui_atlas@2x"}, Case{1, 1, "footer_ui_atlas"}, Case{1, 1.8f, "footer_ui_atlas@2x"}}) {
        const std::vector<std::string> order = Q7UI::atlasSearchOrder(c.scale, c.factor);
        ASSERT_EQ(order.size(), 2u);
        EXPECT_EQ(order[0], c.first) << c.scale << " " << c.factor;
        EXPECT_NE(order[1], order[0]);
    }

    addAtlas("footer_ui_atlas", "badge", "0 0 0.5 0.25");
    addAtlas("footer_ui_atlas@2x", "badge", "0.5 0 0.5 0.5");
    {
        Ref<Drawing::Image> badge = named("badge", 2);
        EXPECT_EQ(badge->name(), "badge");
        EXPECT_FLOAT_EQ(uvOf(badge).u1(), 0);
    }
    ScreenProfile::setCurrent({Size{128, 128}, 2.0, UserInterfaceIdiom::Phone});
    ScreenMetrics::resetCachedValues();
    Ref<Drawing::Image> badge = named("badge", 2);
    EXPECT_FLOAT_EQ(uvOf(badge).u1(), 0.5f);
}

TEST_F(UIResourcesTest, ImagesAreSharedByNameThenBySlashAndNameUntilTheLastHolderLetsGo) {
    addQ7iFile("icon.q7i");
    Ref<Drawing::Image> icon = named("icon", 2);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->name(), "/icon");
    EXPECT_EQ(icon->size(), (Drawing::IntSize{4, 4}));
    Ref<Drawing::Image> again = named("icon", 1);
    EXPECT_EQ(again, icon);
    EXPECT_FLOAT_EQ(again->density(), 2);
    icon = nullptr;
    again = nullptr;
    Ref<Drawing::Image> fresh = named("icon", 1);
    ASSERT_TRUE(fresh);
    EXPECT_FLOAT_EQ(fresh->density(), 1);

    EXPECT_FALSE(named("nowhere", 2));
    contentRequests().clear();
    for (const char* name : {"../icon", "a/b", "..", "/etc/passwd"}) EXPECT_FALSE(named(name, 2)) << name;
    EXPECT_TRUE(contentRequests().empty());
}

TEST_F(UIResourcesTest, APictureFileSitsTopLeftOnTheNextPowersOfTwo) {
    const std::string path = folder_ / "photo.png";
    const std::vector<uint8_t> rgba(100 * 60 * 4, 200);
    ASSERT_TRUE(writePng(path, 100, 60, rgba.data(), false));
    Ref<Drawing::Image> photo;
    {
        Core::AutoreleaseScope scope;
        photo = Drawing::ImageFileLoader(path, 2);
    }
    ASSERT_TRUE(photo);
    const TextureAtlasImage& uv = uvOf(photo);
    EXPECT_FLOAT_EQ(uv.u1(), 0);
    EXPECT_FLOAT_EQ(uv.v1(), 0.0625f);
    EXPECT_FLOAT_EQ(uv.u2(), 0.78125f);
    EXPECT_FLOAT_EQ(uv.v2(), 1);
    unsigned w = 0, h = 0;
    CoreRenderApi::getTextureDimensions(TextureManager::textureForTexKey(dynamic_cast<Q7UIImage&>(*photo).textureKey())->crTexKey(), &w, &h);
    EXPECT_EQ(w, 128u);
    EXPECT_EQ(h, 64u);
    EXPECT_EQ(photo->size(), (Drawing::IntSize{50, 30}));
    {
        Core::AutoreleaseScope scope;
        EXPECT_EQ(Drawing::ImageFileLoader(path, 1), photo.get());
        EXPECT_EQ(Drawing::ImageFileLoader(folder_ / "missing.png", 1), nullptr);
    }
}

TEST_F(UIResourcesTest, ImageSizesComeFromTheTextureAndTheDensity) {
    EXPECT_EQ(textureImage("square", 64, 64, 2)->size(), (Drawing::IntSize{32, 32}));
    const Ref<TextureAtlasImage> whole = make<TextureAtlasImage>(String("none"), makeRect(0, 0, 1, 1));
    Core::AutoreleaseScope scope;
    EXPECT_EQ(Core::create<Q7UIImage>("none", 2.0f, uint64_t{12345}, whole.get())->size(), (Drawing::IntSize{-1, -1}));
    EXPECT_EQ(Drawing::Image::defaultInstance()->size(), (Drawing::IntSize{-1, -1}));
}

TEST_F(UIResourcesTest, FontsTakeTheScaledRoundedPointSize) {
    struct Case {
        float factor;
        unsigned size;
        double platform;
    };
    for (const Case& c : {Case{1.8f, 17, 31}, Case{1, 17, 17}, Case{2, 9, 18}, Case{1.5f, 5, 8}}) {
        Views::setScalingFactor(c.factor);
        Core::AutoreleaseScope scope;
        auto* font = dynamic_cast<Q7UIFont*>(Drawing::FontLoader("Helvetica", c.size));
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->pointSize(), c.size);
        ASSERT_NE(font->platformFont(), nullptr);
        EXPECT_DOUBLE_EQ(font->platformFont()->pointSize(), c.platform) << c.factor << " " << c.size;
    }
    Core::AutoreleaseScope scope;
    EXPECT_EQ(dynamic_cast<Q7UIFont*>(Drawing::FontLoader("NoSuchFace", 17))->platformFont(), nullptr);
}

TEST_F(UIResourcesTest, LayoutFilesComeFromTheBundleByNameOnly) {
    Core::AutoreleaseScope scope;
    for (const char* name : {"../GlobalStyles", "a/b", "nothing-here"})
        EXPECT_EQ(Core::ArchiveLoader(name), Core::Archive::defaultInstance()) << name;
}

}  // namespace
}  // namespace widgets_scene_test
