#pragma once
// The achievement view tests: the achievement fixture plus a bundle holding the views'
// interface files, the toolkit's message dialog, one flat-coloured picture per icon the
// views load, the localised formats and a top-level view that dialogs show in.

#include <filesystem>
#include <fstream>
#include <string>

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UI.h"
#include "base/platform/ui/UIImageView.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/lumora/Achievements/AchievementsFixture.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/framework/UIToolkit/XibView.h"

struct AchievementIconColour {
    const char* name;
    uint8_t r, g, b;
};
inline constexpr AchievementIconColour kAchievementIcons[] = {
    {"gem_small.png", 40, 200, 90},   {"coins_small.png", 230, 190, 20},          {"exp_small.png", 60, 90, 230},
    {"dialog_achievements_bottom.png", 150, 90, 40}, {"dialog_achievements_mid.png", 180, 180, 190},
    {"dialog_achievements_top.png", 250, 210, 60},   {"mastery_set_mystery_reward.png", 120, 40, 160},
    {"food_small.png", 200, 80, 80},
};

class AchievementViewsTest : public AchievementsTest {
protected:
    void SetUp() override {
        AchievementsTest::SetUp();
        registerUIClasses();
        ConfigManager::instance().setC_SCALING_FACTOR(1);
        const std::filesystem::path bundle(dir_ / "res");
        std::filesystem::create_directories(bundle / "en.lproj");
        for (const char* folder : {LUMORA_SOURCE_DIR "/vannic/framework/Achievements/resources", LUMORA_SOURCE_DIR "/vannic/lumora/Achievements/resources"})
            for (const auto& file : std::filesystem::directory_iterator(folder)) std::filesystem::copy_file(file.path(), bundle / file.path().filename());
        for (const char* toolkitFile : {"MessageDialogView.nib", "EmptyRowView.nib"})
            std::filesystem::copy_file(std::filesystem::path(UI_TOOLKIT_RESOURCES) / toolkitFile, bundle / toolkitFile);
        for (const AchievementIconColour& icon : kAchievementIcons) {
            std::vector<uint8_t> rgba;
            for (int pixel = 0; pixel < 16 * 16; ++pixel) rgba.insert(rgba.end(), {icon.r, icon.g, icon.b, 255});
            ASSERT_TRUE(UIImage::imageWithRGBA(16, 16, rgba.data())->writePNG(String((bundle / icon.name).string())));
        }
        std::ofstream(bundle / "en.lproj/Localizable.strings")
            << "\"S_BASE_ACHIEVEMENT_UNLOCKED_BY_X\" = \"%@ %@ %@: %@\";\n\"S_ACHIEVEMENT\" = \"Achievement\";\n"
               "\"S_BASE_EARNED_BADGE\" = \"Earned %@\";\n\"S_BASE_EARN_NEXT\" = \"%@ for the next %@\";\n"
               "\"S_BASE_LABEL_STATUS\" = \"%@ of %@\";\n\"S_GET_TROPHY\" = \"A trophy!\";\n"
               "\"S_BASE_LABEL_PLUS_OBJ\" = \"+%@\";\n\"S_BASE_LABEL_XP_OBJ\" = \"%@ XP\";\n\"S_BASE_LABEL_PLUS_INT\" = \"+%d\";\n"
               "\"S_MASTERY_SET_COMPLETED\" = \"%@ is complete\";\n";
        Bundle::setMainBundlePath(bundle.string());
        UIImage::clearCache();
        XibView::resetNibNameCaches();
        // A landscape phone screen of 480 x 320 points.
        ScreenProfile::setCurrent({Size{320, 480}, 1, UserInterfaceIdiom::Phone});
        ScreenMetrics::resetCachedValues();
        ScreenMetrics::setOrientationSource([] { return 3ll; });
        root_ = make<UIView>(makeRect(0, 0, 480, 320));
        ViewUtilOverlays::setTopLevelView(root_.get());
    }
    void TearDown() override {
        ViewUtilOverlays::resetInstance();
        ScreenMetrics::setOrientationSource(nullptr);
        ScreenProfile::resetCurrent();
        ScreenMetrics::resetCachedValues();
        XibView::resetNibNameCaches();
        UIImage::clearCache();
        Bundle::setMainBundlePath("");
        AchievementsTest::TearDown();
    }
    // The bundle picture the image view shows, by file name; "" for none.
    static std::string pictureName(const UIImageView* view) {
        const Ref<UIImage> image = view ? view->image() : nullptr;
        return image ? std::filesystem::path(image->path().str()).filename().string() : "";
    }

    TempDirectory dir_;
    Ref<UIView> root_;
};
