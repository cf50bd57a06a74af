// The language switch: one dialog at a time however it closes, Change with and without a
// pick, the rows, the two-finger swipe that opens it, and silence without C_SHOW_FPS.

#include "vannic/framework/Debug/LanguageDebugDialogView.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/platform/foundation/Bundle.h"
#include "base/platform/ui/EventInjector.h"
#include "base/platform/ui/UIFont.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/framework/Debug/WindowFixture.h"
#include "vannic/framework/Debug/XibDebugAids.h"
#include "vannic/framework/Shell/RootGameContext.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

namespace {

namespace fs = std::filesystem;

class LanguageDebugDialogTest : public DebugWindowTest {
protected:
    void SetUp() override {
        DebugWindowTest::SetUp();
        ASSERT_TRUE(dir_.valid());
        fs::copy_file(DEBUG_RESOURCES "/LanguageDebugDialogView.nib", dir_ / "LanguageDebugDialogView.nib");
        for (const char* code : {"fr", "Base", "de"}) {
            fs::create_directories(dir_ / (std::string(code) + ".lproj"));
            std::ofstream(dir_ / (std::string(code) + ".lproj/Localizable.strings")) << "\"S_OK\" = \"OK\";\n";
        }
        Bundle::setMainBundlePath(dir_.path());
        XibView::resetNibNameCaches();
        ViewUtilOverlays::resetInstance();
        ViewUtilOverlays::setTopLevelView(window_.get());
        changed_ = NotificationCenter::defaultCenter().observe(LanguageDebugDialogView::kLanguageChangedNotification, nullptr,
                                                               [this](const Notification&) { ++changes_; });
    }
    void TearDown() override {
        ViewUtilOverlays::dismissAllDialogs();
        ViewUtilOverlays::resetInstance();
        RootGameContext::setDisplayLanguage(String());
        XibView::resetNibNameCaches();
        Bundle::setMainBundlePath("");
        DebugWindowTest::TearDown();
    }

    // The language dialogs in the window.
    std::vector<LanguageDebugDialogView*> dialogs() const {
        std::vector<LanguageDebugDialogView*> found;
        std::function<void(UIView*)> walk = [&](UIView* view) {
            if (auto* dialog = dynamic_cast<LanguageDebugDialogView*>(view)) found.push_back(dialog);
            for (const Ref<UIView>& child : view->subviews()) walk(child.get());
        };
        walk(window_.get());
        return found;
    }
    LanguageDebugDialogView* opened() {
        LanguageDebugDialogView::showLanguageDebugDialogView();
        const std::vector<LanguageDebugDialogView*> shown = dialogs();
        return shown.size() == 1 ? shown.front() : nullptr;
    }
    static String displayLanguage() {
        Ref<Bundle> bundle = RootGameContext::currentBundle();
        return bundle ? bundle->preferredLanguage() : String();
    }

    TempDirectory dir_;
    ObserverToken changed_;
    int changes_ = 0;
};

TEST_F(LanguageDebugDialogTest, OneDialogAtATimeHoweverTheLastOneWent) {
    const struct {
        const char* how;
        std::function<void(LanguageDebugDialogView&)> close;
    } roads[] = {
        {"closed", [](LanguageDebugDialogView& d) { d.dismissed(nullptr); }},
        {"changed", [](LanguageDebugDialogView& d) { d.changeButtonPressed(); }},
        {"swept away with the other dialogs", [](LanguageDebugDialogView&) { ViewUtilOverlays::dismissAllDialogs(); }},
    };
    for (const auto& road : roads) {
        LanguageDebugDialogView* dialog = opened();
        ASSERT_TRUE(dialog) << road.how;
        EXPECT_TRUE(LanguageDebugDialogView::isShowing());
        LanguageDebugDialogView::showLanguageDebugDialogView();
        EXPECT_EQ(dialogs().size(), 1u) << road.how;
        road.close(*dialog);
        RunLoop::main().runUntilDate(Clock::current()->now() + 2);  // the fade-out ends
        EXPECT_FALSE(LanguageDebugDialogView::isShowing()) << road.how;
        EXPECT_TRUE(dialogs().empty()) << road.how;
    }
}

TEST_F(LanguageDebugDialogTest, ChangeAppliesThePickedLanguageOrElseTheFirst) {
    LanguageDebugDialogView* dialog = opened();
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->languagesList()->count(), 2u);  // the base folder is no language
    EXPECT_EQ(dialog->selectedLanguage(), "de");
    dialog->changeButtonPressed();
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(displayLanguage(), "de");
    RunLoop::main().runUntilDate(Clock::current()->now() + 2);  // the fade-out ends

    dialog = opened();
    ASSERT_TRUE(dialog && dialog->languagePicker());
    dialog->pickerViewDidSelectRow(*dialog->languagePicker(), 1, 0);
    dialog->changeButtonPressed();
    EXPECT_EQ(changes_, 2);
    EXPECT_EQ(displayLanguage(), "fr");
    RunLoop::main().runUntilDate(Clock::current()->now() + 2);
    EXPECT_TRUE(dialogs().empty());
}

TEST_F(LanguageDebugDialogTest, ThePickerListsEachCodeWithItsOwnName) {
    LanguageDebugDialogView* dialog = opened();
    ASSERT_TRUE(dialog && dialog->languagePicker());
    UIPickerView& picker = *dialog->languagePicker();
    EXPECT_EQ(picker.numberOfComponents(), 1);
    ASSERT_EQ(dialog->pickerViewNumberOfRowsInComponent(picker, 0), 2);
    const char* const expected[] = {"de Deutsch", "fr Français"};
    for (long row = 0; row < 2; ++row) {
        Ref<UILabel> label = cast<UILabel>(dialog->pickerViewViewForRow(picker, row, 0, nullptr));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), expected[row]);
        EXPECT_EQ(label->font()->pointSize(), 15);
    }
    EXPECT_EQ(picker.selectedRowInComponent(0), 0);
}

TEST_F(LanguageDebugDialogTest, WithoutLocalisationsChangeDoesNothing) {
    for (const char* code : {"fr", "de"}) fs::remove_all(dir_ / (std::string(code) + ".lproj"));
    LanguageDebugDialogView* dialog = opened();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->languagesList()->count(), 0u);
    dialog->changeButtonPressed();
    EXPECT_EQ(changes_, 0);
    EXPECT_EQ(dialogs().size(), 1u);
}

TEST_F(LanguageDebugDialogTest, ATwoFingerSwipeLeftOpensOneDialog) {
    Ref<XibDebugAids> aids = make<XibDebugAids>();
    aids->installOnWindow(window_.get());
    EventInjector input(*window_, clock_.get());
    const auto swipeLeft = [&] { input.twoFingerDrag({700, 300}, {700, 400}, {400, 300}, {400, 400}); };
    swipeLeft();
    EXPECT_EQ(dialogs().size(), 1u);
    swipeLeft();
    EXPECT_EQ(dialogs().size(), 1u);
    ViewUtilOverlays::dismissAllDialogs();
    input.twoFingerDrag({400, 300}, {400, 400}, {700, 300}, {700, 400});  // to the right
    input.drag({700, 300}, {400, 300});                                     // one finger
    EXPECT_TRUE(dialogs().empty());
}

TEST_F(LanguageDebugDialogTest, NothingOpensWithoutShowFpsOrInGraphicsDebugMode) {
    const struct {
        const char* mode;
        bool showFps, graphicsDebug;
    } modes[] = {{"C_SHOW_FPS off", false, false}, {"graphics debug", true, true}};
    for (const auto& mode : modes) {
        ConfigManager::instance().setC_SHOW_FPS(mode.showFps);
        ConfigManager::instance().setC_ENABLE_GRAPHICS_DEBUG(mode.graphicsDebug);
        Ref<XibDebugAids> aids = make<XibDebugAids>();
        aids->installOnWindow(window_.get());
        EventInjector input(*window_, clock_.get());
        input.twoFingerDrag({700, 300}, {700, 400}, {400, 300}, {400, 400});
        aids->showLanguageDebugDialogView();
        EXPECT_TRUE(dialogs().empty()) << mode.mode;
        aids->label()->removeFromSuperview();
    }
}

}  // namespace
