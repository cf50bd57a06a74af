#pragma once
// Views loaded from interface files on a chosen screen: fixture files written into the
// test's bundle, the device profile and interface orientation set per test, the names
// chosen so far forgotten, and a manual clock with a window for overlays.

#include <fstream>
#include <string>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/ui/UIDevice.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/framework/Animation/AnimationTestSupport.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/UIToolkit/SliderDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/framework/UIToolkit/XibView.h"

class XibScreenTest : public ViewAnimationTest {
protected:
    void SetUp() override {
        ViewAnimationTest::SetUp();
        ASSERT_TRUE(dir_.valid());
        ConfigManager::resetInstance();
        ConfigManager::instance().setC_SCALING_FACTOR(1);
        SingletonSlot<RootGameContext>::install(make<GameContextBase>());
        ASSERT_TRUE(Files::createDirectories(dir_ / "res/en.lproj"));
        Bundle::setMainBundlePath(dir_ / "res");
        useScreen(480, 320, false, 3);
        // The overlay tests register stand-ins under the dialog classes' names.
        registerClass<XibDialogView>();
        registerClass<XibSliderDialogView>();
        ViewUtilOverlays::resetInstance();
        root_ = view(makeRect(0, 0, 480, 320));
        ViewUtilOverlays::setTopLevelView(root_.get());
    }
    void TearDown() override {
        ViewUtilOverlays::resetInstance();
        UIDevice::resetInstance();
        XibView::resetNibNameCaches();
        ScreenMetrics::setOrientationSource(nullptr);
        ScreenProfile::resetCurrent();
        ScreenMetrics::resetCachedValues();
        Bundle::setMainBundlePath("");
        SingletonSlot<RootGameContext>::reset();
        ConfigManager::resetInstance();
        ViewAnimationTest::TearDown();
    }

    // A phone or tablet screen of that long and short side, in that interface orientation;
    // the names chosen on another screen are forgotten.
    void useScreen(double longSide, double shortSide, bool tablet, long long orientation) {
        ScreenProfile::setCurrent({Size{shortSide, longSide}, 1, tablet ? UserInterfaceIdiom::Pad : UserInterfaceIdiom::Phone});
        ScreenMetrics::resetCachedValues();
        ScreenMetrics::setOrientationSource([orientation] { return orientation; });
        XibView::resetNibNameCaches();
    }

    // An interface file whose root view has the size and the tag; the owner's outlets and
    // extra XML for the root's subviews are optional.
    void writeNib(const std::string& name, int width, int height, long tag, const std::string& ownerConnections = "",
                  const std::string& subviews = "", const std::string& ownerAttributes = "") {
        std::ofstream(dir_ / ("res/" + name + ".nib"))
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<nib version=\"1\"><objects>\n"
            << "<owner id=\"owner\"><connections>" << ownerConnections << "</connections>"
            << (ownerAttributes.empty() ? "" : "<runtimeAttributes>" + ownerAttributes + "</runtimeAttributes>") << "</owner>\n"
            << "<object id=\"root\" class=\"UIView\"><rect key=\"frame\" x=\"0\" y=\"0\" width=\"" << width << "\" height=\""
            << height << "\"/><integer key=\"tag\" value=\"" << tag << "\"/><integer key=\"autoresizingMask\" value=\"36\"/>"
            << (subviews.empty() ? "" : "<subviews>" + subviews + "</subviews>") << "</object>\n</objects></nib>\n";
    }
    // The shipped interface files of the toolkit's dialogs, copied into the bundle.
    void copyShippedNibs() {
        for (const char* name : {"ConfirmDialogView", "BlockConfirmDialogView", "CreatureConfirmDialogView", "MessageDialogView",
                                 "MessageAlertDialogView", "MessageFailureDialogView", "MessageInfoDialogView",
                                 "MessageInfo2DialogView", "MessageInfo3DialogView", "MessageSuccessDialogView"}) {
            std::ifstream in(std::string(UI_TOOLKIT_RESOURCES) + "/" + name + ".nib");
            std::ofstream(dir_ / ("res/" + std::string(name) + ".nib")) << in.rdbuf();
        }
    }
    void writeStrings(const std::string& text) { std::ofstream(dir_ / "res/en.lproj/Localizable.strings") << text; }

    template <class T>
    static Ref<T> loaded() {
        Ref<T> view = make<T>();
        view->init();
        return view;
    }

    TempDirectory dir_;
    Ref<UIView> root_;
};
