#pragma once
// The genre's board with the cell dialogs on a phone screen: the shipped interface files,
// rank dots and texts in a bundle of the test's, a window for the overlays, and stand-ins
// for the game screen and the root controller that record what they were asked.

#include <filesystem>
#include <string>
#include <vector>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIWindow.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/test_support/GameScreenFields.h"
#include "tests/vannic/lumora/Board/CreatureActionsFixture.h"
#include "vannic/framework/BoardDialogs/CellDialogServices.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/framework/UIToolkit/XibView.h"
#include "vannic/lumora/BoardDialogs/LumoraCellDialogServices.h"

// The game screen and the root controller as the dialogs reach them by name.
class CellDialogsGameScreen : public Object {
    DECLARE_MODEL(CellDialogsGameScreen, Object, GAME_SCREEN_FIELDS)
public:
    void completeFertilizationForCell(const Ref<Object>& cell) { calls.push_back("complete"); }
    void readyUpgradeAndMoveCell(const Ref<Object>& cell) { calls.push_back("readyUpgrade"); }
    // The real page answers these too; a dialog's close refreshes the game controller's menu.
    bool placingCitizen() { return false; }
    bool selectExpansionMode() { return false; }
    bool inMovingEditingMode() { return false; }
    std::vector<std::string> calls;
};

class CellDialogsRootScreen : public Object {
    DECLARE_CLASS(CellDialogsRootScreen, Object)
public:
    void jumpToPageNamed(const String& page, int32_t animation) { jumps.push_back(page.str() + " " + std::to_string(animation)); }
    std::vector<std::string> jumps;
};

namespace {

class CellDialogsTest : public CreatureActionsTest {
protected:
    void SetUp() override {
        CreatureActionsTest::SetUp();
        ASSERT_TRUE(dir_.valid());
        std::filesystem::create_directories(dir_ / "res/en.lproj");
        for (const auto& entry : std::filesystem::directory_iterator(BOARD_DIALOG_RESOURCES))
            std::filesystem::copy_file(entry.path(), std::filesystem::path(dir_ / "res") / entry.path().filename());
        // The upgrade page's step dots, as the client's art step draws them.
        for (const char* dot : {"upgrade_progress_dot_empty.png", "upgrade_progress_dot_fill.png", "upgrade_progress_dot_active.png",
                                "upgrade_progress_upgrade_empty.png", "upgrade_progress_upgrade_fill.png"})
            std::filesystem::copy_file(std::filesystem::path(CLIENT_BUNDLE_ART) / dot, std::filesystem::path(dir_ / "res") / dot);
        std::filesystem::copy_file(std::string(UI_TOOLKIT_RESOURCES) + "/MessageDialogView.nib", dir_ / "res/MessageDialogView.nib");
        std::filesystem::copy_file(APP_STRINGS_FILE, dir_ / "res/en.lproj/Localizable.strings");
        Bundle::setMainBundlePath(dir_ / "res");
        ConfigManager::instance().setC_SCALING_FACTOR(1);
        ScreenProfile::setCurrent({Size{320, 480}, 1, UserInterfaceIdiom::Phone});
        ScreenMetrics::resetCachedValues();
        ScreenMetrics::setOrientationSource([] { return 3LL; });
        XibView::resetNibNameCaches();
        ViewUtilOverlays::resetInstance();
        window_ = make<UIWindow>(makeRect(0, 0, 480, 320));
        window_->makeKeyAndVisible();
        ViewUtilOverlays::setTopLevelView(window_.get());
        SingletonSlot<CellDialogServices>::install(make<LumoraCellDialogServices>());
        SingletonSlot<CallCenter>::reset();
        CallCenter::registerViewController(gameScreen_, "GameViewController");
        CallCenter::registerViewController(rootScreen_, "MasterViewController");
    }
    void TearDown() override {
        SingletonSlot<CallCenter>::reset();
        SingletonSlot<CellDialogServices>::reset();
        ViewUtilOverlays::resetInstance();
        window_ = nullptr;
        XibView::resetNibNameCaches();
        ScreenMetrics::setOrientationSource(nullptr);
        ScreenProfile::resetCurrent();
        ScreenMetrics::resetCachedValues();
        Bundle::setMainBundlePath("");
        CreatureActionsTest::TearDown();
    }

    static void tap(UIButton* button) {
        ASSERT_TRUE(button);
        button->sendActionsForControlEvents(UIControl::TouchUpInside);
    }
    // Moves the game clock on by whole seconds, running the timers due on the way.
    void secondsPass(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            clock_->set(clock_->now() + 1);
            while (RunLoop::main().runOnce() > 0) {
            }
        }
    }
    size_t recordsOfKind(const std::string& kind) const {
        size_t count = 0;
        for (const std::string& record : records())
            if (record.find("," + kind + ",") != std::string::npos) ++count;
        return count;
    }
    static bool showing(const char* className) { return ViewUtilOverlays::showingOverlay(className); }

    TempDirectory dir_;
    Ref<UIWindow> window_;
    Ref<CellDialogsGameScreen> gameScreen_ = make<CellDialogsGameScreen>();
    Ref<CellDialogsRootScreen> rootScreen_ = make<CellDialogsRootScreen>();
};

}  // namespace
