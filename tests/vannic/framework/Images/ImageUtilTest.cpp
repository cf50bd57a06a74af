#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/PAL/AppConstants.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Files.h"
#include "tests/test_support/TempDirectory.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Shell/GameContextBase.h"

namespace {

// A fresh game context with content version 77, CDN version 5 and the real server constants.
class ImageUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        SingletonSlot<RootGameContext>::install(make<GameContextBase>());
        context().setContentCdnVersion("77");
        context().setCdnVersion("5");
        constants_ = make<AppConstants>();
        context().setAppConstants(constants_);
        Files::setCachesDirectory(caches_.path());
    }
    void TearDown() override {
        Files::setCachesDirectory("");
        SingletonSlot<RootGameContext>::reset();
    }

    GameContextBase& context() { return GameContextBase::instance(); }
    void setConstant(const char* name, const Value& value) { ASSERT_TRUE(setValueForKey(*constants_, value, name)) << name; }
    void usePackages() {
        setConstant("packagePath", "https://cdn.test/packages/");
        setConstant("itemImagePath", "https://cdn.test/items/");
        setConstant("animationsImagePath", "https://cdn.test/anims/");
        setConstant("frameAnimationsImagePath", "https://cdn.test/frames/");
    }

    Ref<AppConstants> constants_;
    TempDirectory caches_;
};

using Builder = std::function<String(const String&)>;

struct FolderRow {
    const char* operation;
    Builder build;
    const char* folderKey;
    const char* folder;
    const char* address;         // of "tree.png"
    const char* withoutFolder;   // of "tree.png" when the server sent no folder: never an empty folder
    bool prefixRule;
    bool manifestRule;
};

TEST_F(ImageUtilTest, FolderAddresses) {
    const std::vector<FolderRow> rows = {
        {"default", ImageUtil::defaultImageUrlWithFileName, "defaultImagePath", "https://cdn.test/defaults/",
         "https://cdn.test/defaults/tree.png?v=5", "tree.png", false, true},
        {"default without version", ImageUtil::defaultImageUrlWithFileNameNoVersion, "defaultImagePath",
         "https://cdn.test/defaults/", "https://cdn.test/defaults/tree.png", "tree.png", false, true},
        {"hud", ImageUtil::hudImageUrlWithFileName, "hudImagePath", "https://cdn.test/hud/",
         "https://cdn.test/hud/tree.png?v=77", "tree.png?v=77", false, true},
        {"ui kit", ImageUtil::uiKitImageUrlWithFileName, "uiKitImagePath", "https://cdn.test/uikit/",
         "https://cdn.test/uikit/tree.png?v=77", "tree.png", true, true},
        {"ui kit in a folder", [](const String& name) { return ImageUtil::uiKitImageUrlWithFolderName("shop", name); },
         "uiKitImagePath", "https://cdn.test/uikit/", "https://cdn.test/uikit/shop/tree.png?v=77", "shop/tree.png", true, true},
        {"item thumbnail", ImageUtil::itemThumbnailImageUrlWithFileName, "itemThumbnailImagePath", "https://cdn.test/thumbs/",
         "https://cdn.test/thumbs/tree.png?v=77", "tree.png", true, false},
        {"item preview", [](const String& name) { return ImageUtil::itemPreviewImageUrlWithFileName(name); },
         "itemPreviewImagePath", "https://cdn.test/previews/", "https://cdn.test/previews/tree.png?v=77", "tree.png", true, false},
        {"item category", ImageUtil::itemCategoryImageUrlWithFileName, "itemCategoryImagePath", "https://cdn.test/categories/",
         "https://cdn.test/categories/tree.png?v=77", "tree.png", true, false},
        {"colour button", ImageUtil::colorButtonImageUrlWithFileName, "colorButtonImagePath", "https://cdn.test/colors/",
         "https://cdn.test/colors/tree.png?v=77", "tree.png", true, false},
        {"quest thumbnail", ImageUtil::questThumbnailImageUrlWithFileName, "questThumbnailImagePath", "https://cdn.test/quests/",
         "https://cdn.test/quests/tree.png?v=77&x=1", "tree.png", true, false},
        {"achievement", ImageUtil::achievementImageUrlWithFileName, "achievementImagePath", "https://cdn.test/achievements/",
         "https://cdn.test/achievements/tree.png?v=77", "tree.png", true, false},
        {"button", ImageUtil::buttonImageUrlWithFileName, "buttonsImagePath", "https://cdn.test/buttons/",
         "https://cdn.test/buttons/tree.png?v=77", "tree.png", true, false},
        {"craft thumbnail", ImageUtil::craftThumbnailImageUrlWithFileName, "craftThumbnailImagePath", "https://cdn.test/crafts/",
         "https://cdn.test/crafts/tree.png?v=77", "tree.png", true, false},
        // Character images fall back to the local placeholder folder.
        {"character", ImageUtil::characterImageUrlWithFileName, "characterImagePath", "https://cdn.test/characters/",
         "https://cdn.test/characters/tree.png?v=77", "http://localhost/tree.png?v=77", false, false},
        {"promotion", ImageUtil::promoImageUrlWithFileName, "promoImagePath", "https://cdn.test/promos/",
         "https://cdn.test/promos/tree.png?v=77", "tree.png", false, false},
    };
    for (const FolderRow& row : rows) {
        SCOPED_TRACE(row.operation);
        setConstant(row.folderKey, Value());
        EXPECT_EQ(row.build("tree.png"), row.withoutFolder);

        setConstant(row.folderKey, row.folder);
        EXPECT_EQ(row.build("tree.png"), row.address);

        const String below = String(row.folder).stringByAppendingString("tree.png");
        EXPECT_EQ(row.build(below) == below, row.prefixRule) << row.build(below).str();

        setConstant("manifestUrl", "https://cdn.test/manifest.json");
        EXPECT_EQ(row.build("tree.png") == "tree.png", row.manifestRule) << row.build("tree.png").str();
        setConstant("manifestUrl", Value());

        EXPECT_TRUE(row.build(String()).isNil());
    }
}

TEST_F(ImageUtilTest, NamedInterfaceImagesAndHabitats) {
    setConstant("serverImagePathRoot", "https://cdn.test/ui/");
    setConstant("uiImagePaths", Value(Dictionary::mutableWith({{"shopBanner", "banners/shop.png"}})));
    setConstant("habitatImagePath", "https://cdn.test/habitats/");

    EXPECT_EQ(ImageUtil::uiImagePathWithName("shopBanner"), "https://cdn.test/ui/banners/shop.png?v=77");
    EXPECT_TRUE(ImageUtil::uiImagePathWithName("unlisted").isNil());
    EXPECT_EQ(ImageUtil::habitatImageUrlWithHabitatType(3, 12), "https://cdn.test/habitats/thumb_habitat3-12.png?v=77");
}

TEST_F(ImageUtilTest, MissingVersionsLeaveAnEmptyQueryValue) {
    context().setContentCdnVersion(String());
    context().setCdnVersion(String());
    setConstant("itemThumbnailImagePath", "https://cdn.test/thumbs/");
    setConstant("defaultImagePath", "https://cdn.test/defaults/");
    EXPECT_EQ(ImageUtil::itemThumbnailImageUrlWithFileName("tree.png"), "https://cdn.test/thumbs/tree.png?v=");
    EXPECT_EQ(ImageUtil::defaultImageUrlWithFileName("tree.png"), "https://cdn.test/defaults/tree.png?v=");
    setConstant("habitatImagePath", "https://cdn.test/habitats/");
    EXPECT_EQ(ImageUtil::habitatImageUrlWithHabitatType(1, 2), "https://cdn.test/habitats/thumb_habitat1-2.png?v=");
}

TEST_F(ImageUtilTest, PreviewVariantsRenameEveryPngBeforeTheAddress) {
    setConstant("itemPreviewImagePath", "https://cdn.test/previews/");
    EXPECT_EQ(ImageUtil::itemPreviewImageUrlWithFileName("tree.png", 3), "https://cdn.test/previews/tree-3.png?v=77");
    EXPECT_EQ(ImageUtil::itemPreviewImageUrlWithFileName("tree.png", 64, 32), "https://cdn.test/previews/tree_64x32.png?v=77");
    EXPECT_EQ(ImageUtil::itemPreviewImageUrlWithFileName("tree.png", 3, 64, 32), "https://cdn.test/previews/tree-3_64x32.png?v=77");
    EXPECT_EQ(ImageUtil::itemPreviewImageUrlWithFileName("a.png.png", 1), "https://cdn.test/previews/a-1.png-1.png?v=77");
    // The folder is looked for in the renamed name.
    EXPECT_EQ(ImageUtil::itemPreviewImageUrlWithFileName("https://cdn.test/previews/tree.png", 3), "https://cdn.test/previews/tree-3.png");
}

TEST_F(ImageUtilTest, PackageAndFolderForms) {
    usePackages();
    const String pkg = "spring";
    EXPECT_EQ(ImageUtil::itemImageUrlWithFileName("rock.q7i", pkg), "https://cdn.test/packages/spring/textures/rock.q7i?v=77");
    EXPECT_EQ(ImageUtil::itemImageUrlWithFileName("rock.q7i"), "https://cdn.test/items/rock.q7i?v=77");
    EXPECT_EQ(ImageUtil::itemImageUrlWithFileName("https://cdn.test/items/rock.q7i"), "https://cdn.test/items/rock.q7i");
    EXPECT_EQ(ImageUtil::itemModelUrlWithFileName("rock.obj", pkg), "https://cdn.test/packages/spring/models/rock.obj?v=77");
    EXPECT_EQ(ImageUtil::itemModelUrlWithFileName("rock.obj"), "rock.obj");
    EXPECT_EQ(ImageUtil::itemModelUrlWithFileName("rock.obj", ""), "rock.obj");
    EXPECT_EQ(ImageUtil::animationUrlWithFileName("walk.pbin", pkg), "https://cdn.test/packages/spring/animations/walk.pbin?v=77");
    EXPECT_EQ(ImageUtil::animationUrlWithFileName("walk.pbin"), "https://cdn.test/anims/walk.pbin?v=77");
    EXPECT_EQ(ImageUtil::frameAnimationUrlWithFileName("fire.txt", pkg), "https://cdn.test/packages/spring/frameAnimations/fire.txt?v=77");
    EXPECT_EQ(ImageUtil::frameAnimationUrlWithFileName("fire.txt", String()), "https://cdn.test/frames/fire.txt?v=77");
    EXPECT_EQ(ImageUtil::itemParticlelUrlWithFileName("smoke.ptkbin", pkg), "https://cdn.test/packages/spring/particles/smoke.ptkbin?v=77");
    EXPECT_EQ(ImageUtil::itemParticlelUrlWithFileName("smoke.ptkbin", String()), "smoke.ptkbin");
    // Already below the package root.
    const String below = "https://cdn.test/packages/spring/textures/rock.q7i?v=1";
    EXPECT_EQ(ImageUtil::itemImageUrlWithFileName(below, pkg), below);
    EXPECT_EQ(ImageUtil::itemParticlelUrlWithFileName(below, pkg), below);
}

TEST_F(ImageUtilTest, ManifestLeavesPackageNamesExceptParticles) {
    usePackages();
    setConstant("manifestUrl", "https://cdn.test/manifest.json");
    for (const String& pkg : {String("spring"), String()}) {
        EXPECT_EQ(ImageUtil::itemImageUrlWithFileName("rock.q7i", pkg), "rock.q7i");
        EXPECT_EQ(ImageUtil::itemModelUrlWithFileName("rock.obj", pkg), "rock.obj");
        EXPECT_EQ(ImageUtil::animationUrlWithFileName("walk.pbin", pkg), "walk.pbin");
        EXPECT_EQ(ImageUtil::frameAnimationUrlWithFileName("fire.txt", pkg), "fire.txt");
    }
    EXPECT_EQ(ImageUtil::itemParticlelUrlWithFileName("smoke.ptkbin", "spring"), "https://cdn.test/packages/spring/particles/smoke.ptkbin?v=77");
}

TEST_F(ImageUtilTest, WithoutConstantsOrPackageRootNamesStayAsTheyAre) {
    context().setAppConstants(nullptr);
    for (const String& pkg : {String("spring"), String()}) {
        EXPECT_EQ(ImageUtil::itemImageUrlWithFileName("rock.q7i", pkg), "rock.q7i");
        EXPECT_EQ(ImageUtil::itemModelUrlWithFileName("rock.obj", pkg), "rock.obj");
        EXPECT_EQ(ImageUtil::animationUrlWithFileName("walk.pbin", pkg), "walk.pbin");
        EXPECT_EQ(ImageUtil::frameAnimationUrlWithFileName("fire.txt", pkg), "fire.txt");
        EXPECT_EQ(ImageUtil::itemParticlelUrlWithFileName("smoke.ptkbin", pkg), "smoke.ptkbin");
    }
    // Constants without a package root: no package address can be made.
    context().setAppConstants(constants_);
    setConstant("itemImagePath", "https://cdn.test/items/");
    EXPECT_EQ(ImageUtil::itemImageUrlWithFileName("rock.q7i", "spring"), "rock.q7i");
    EXPECT_EQ(ImageUtil::itemModelUrlWithFileName("rock.obj", "spring"), "rock.obj");
    EXPECT_EQ(ImageUtil::itemImageUrlWithFileName("rock.q7i"), "https://cdn.test/items/rock.q7i?v=77");
}

TEST_F(ImageUtilTest, AddressBySuffix) {
    usePackages();
    struct Row {
        const char* name;
        const char* package;
        const char* address;
    };
    const Row rows[] = {
        {"rock.obj", "spring", "https://cdn.test/packages/spring/models/rock.obj?v=77"},
        {"rock.obj", nullptr, "rock.obj"},
        {"rock.OBJ", "spring", "rock.OBJ"},
        {"rock.q7i", "spring", "https://cdn.test/packages/spring/textures/rock.q7i?v=77"},
        {"rock.q7i", nullptr, "https://cdn.test/items/rock.q7i?v=77"},
        {"walk.pbin", "spring", "https://cdn.test/packages/spring/animations/walk.pbin?v=77"},
        {"atlas.txt", nullptr, "https://cdn.test/anims/atlas.txt?v=77"},
        {"tree.png", "spring", "tree.png"},
        {"obj", "spring", "obj"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ImageUtil::imageUrlWithFileName(row.name, row.package), row.address);
    }
}

TEST_F(ImageUtilTest, CachePaths) {
    EXPECT_EQ(ImageUtil::encodeStringForFileSystem("a_b/c?v=1&d:e"), "a_0b_1c_2v_31_4d_5e");
    // The inserted underscores are not escaped again, so "_1" and "/" stay apart.
    EXPECT_EQ(ImageUtil::encodeStringForFileSystem("_1/"), "_01_1");

    const String directory = ImageUtil::savedImageDirectory();
    EXPECT_EQ(directory, Files::join(caches_.path(), "saved_images"));
    EXPECT_EQ(ImageUtil::pathForFullUrl("https://cdn.test/t/a.png?v=9"), directory.stringByAppendingString("/https_5_1_1cdn.test_1t_1a.png_2v_39"));
    EXPECT_EQ(ImageUtil::pathForFullUrl("https://cdn.test/t/a.png"), directory.stringByAppendingString("/https_5_1_1cdn.test_1t_1a.png_2v_377"));
    // "v=" anywhere counts.
    EXPECT_EQ(ImageUtil::pathForFullUrl("x.png?lv=3"), directory.stringByAppendingString("/x.png_2lv_33"));
    EXPECT_TRUE(ImageUtil::pathForFullUrl(String()).isNil());
}

TEST_F(ImageUtilTest, AvatarImageNames) {
    struct Row {
        const char* avatar;
        const char* thumbnail;
        const char* profile;
        const char* selected;
    };
    const Row rows[] = {
        {R"({"gender":"female","index":2})", "avatar_female_2_thumb.png", "avatar_female_2.png", "avatar_female_2_selected.png"},
        {R"({"gender":"female","index":1})", "avatar_female_1_thumb.png", "avatar_female_1.png", "avatar_female_1_selected.png"},
        {R"({"gender":"female","index":0})", "avatar_female_1_thumb.png", "avatar_female_1.png", "avatar_female_1_selected.png"},
        {R"({"gender":"male"})", "avatar_male_1_thumb.png", "avatar_male_1.png", "avatar_male_1_selected.png"},
        {R"({"gender":"male","index":"4"})", "avatar_male_4_thumb.png", "avatar_male_4.png", "avatar_male_4_selected.png"},
        // No avatar, no gender, or text that is not an avatar: the default avatar.
        {nullptr, "avatar_male_1_thumb.png", "avatar_male_1.png", "avatar_male_1_selected.png"},
        {"", "avatar_male_1_thumb.png", "avatar_male_1.png", "avatar_male_1_selected.png"},
        {R"({"index":3})", "avatar_male_1_thumb.png", "avatar_male_1.png", "avatar_male_1_selected.png"},
        {R"({"gender":null,"index":3})", "avatar_male_1_thumb.png", "avatar_male_1.png", "avatar_male_1_selected.png"},
        {R"({"gender":"female","index":)", "avatar_male_1_thumb.png", "avatar_male_1.png", "avatar_male_1_selected.png"},
        {R"(["female",2])", "avatar_male_1_thumb.png", "avatar_male_1.png", "avatar_male_1_selected.png"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.avatar ? row.avatar : "(no avatar)");
        EXPECT_EQ(ImageUtil::avatarThumbnailImageWithAvatar(row.avatar), row.thumbnail);
        EXPECT_EQ(ImageUtil::avatarProfileImageWithAvatar(row.avatar), row.profile);
        EXPECT_EQ(ImageUtil::avatarProfileImageWithAvatarSelected(row.avatar), row.selected);
    }

    EXPECT_EQ(ImageUtil::avatarIndexImageNameWithAvatar(R"({"socialIndex":7})"), "avatar_7_thumb.png");
    EXPECT_EQ(ImageUtil::avatarIndexImageNameWithAvatar(R"({"gender":"male"})"), "avatar_0_thumb.png");
    EXPECT_EQ(ImageUtil::avatarIndexImageNameWithAvatar(String()), "avatar_1_thumb.png");
    EXPECT_EQ(ImageUtil::avatarIndexImageNameWithAvatar("{{"), "avatar_1_thumb.png");
}

TEST_F(ImageUtilTest, GuideImagesFollowTheGuideMap) {
    setConstant("avatarGuideMap", Value(Dictionary::mutableWith({
                                      {"2", Value(Dictionary::mutableWith({{"female", 3}, {"male", 4}}))},
                                      {"0", Value(Dictionary::mutableWith({{"male", 5}}))},
                                  })));
    EXPECT_EQ(ImageUtil::avatarPopUpGuideImageWithAvatar(R"({"gender":"female","index":2})", 1), "guide_31_popup.png");
    EXPECT_EQ(ImageUtil::avatarThumbnailGuideImageWithAvatar(R"({"gender":"male","index":2})", 2), "guide_42_thumb.png");
    // The index is looked up as given: 0 is not read as 1 here.
    EXPECT_EQ(ImageUtil::avatarPopUpGuideImageWithAvatar(R"({"gender":"male","index":0})", 1), "guide_51_popup.png");
    // An index or gender the map does not list gives guide 0.
    EXPECT_EQ(ImageUtil::avatarPopUpGuideImageWithAvatar(R"({"gender":"female","index":9})", 2), "guide_02_popup.png");
    EXPECT_EQ(ImageUtil::avatarPopUpGuideImageWithAvatar(R"({"gender":"female","index":0})", 2), "guide_02_popup.png");
    EXPECT_EQ(ImageUtil::avatarThumbnailGuideImageWithAvatar(R"({"index":2})", 1), "guide_01_thumb.png");
    // Without an avatar: the first guide whatever the position.
    EXPECT_EQ(ImageUtil::avatarPopUpGuideImageWithAvatar(String(), 2), "guide_01_popup.png");
    EXPECT_EQ(ImageUtil::avatarThumbnailGuideImageWithAvatar("not json", 2), "guide_01_thumb.png");
}

// A phone or tablet screen and a bundle holding one tall-screen picture.
class DeviceImageNames : public ImageUtilTest {
protected:
    void SetUp() override {
        ImageUtilTest::SetUp();
        Files::writeFileAtomically(bundle_ / "splash-568h@2x.png", "png", 3);
        Bundle::setMainBundlePath(bundle_.path());
    }
    void TearDown() override {
        Bundle::setMainBundlePath("");
        ScreenProfile::resetCurrent();
        ScreenMetrics::resetCachedValues();
        ImageUtilTest::TearDown();
    }
    void useScreen(double longSide, double shortSide, UserInterfaceIdiom idiom) {
        ScreenProfile profile;
        profile.portraitSize = Size{shortSide, longSide};
        profile.idiom = idiom;
        profile.scale = 2;
        ScreenProfile::setCurrent(profile);
        ScreenMetrics::resetCachedValues();
    }
    TempDirectory bundle_;
};

TEST_F(DeviceImageNames, TallPhonesUseTheTallPictureWhenShipped) {
    useScreen(568, 320, UserInterfaceIdiom::Phone);
    ASSERT_TRUE(ScreenMetrics::isRetina4Display());
    EXPECT_EQ(ImageUtil::imageNameForDevice("splash.png"), "splash-568h@2x.png");
    EXPECT_EQ(ImageUtil::imageNameForDevice("title.png"), "title.png");
    EXPECT_EQ(ImageUtil::imageNameForDevice("README"), "README.");
    EXPECT_EQ(ImageUtil::imageNameForDevice("art.v2/splash"), "art.v2/splash.");

    useScreen(1024, 768, UserInterfaceIdiom::Pad);
    ASSERT_FALSE(ScreenMetrics::isRetina4Display());
    EXPECT_EQ(ImageUtil::imageNameForDevice("splash.png"), "splash.png");
}

}  // namespace
