#pragma once
// The debug screens from their shipped interface files, with a root controller that
// switches pages as the game's does (without animation), a stand-in hub page, a window
// for dialogs and a fresh scene made current.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIWindow.h"
#include "tests/base/CoreRender/CoreRender/CoreRenderTestSupport.h"
#include "vannic/framework/Debug/CameraDebugViewController.h"
#include "vannic/framework/Debug/DialogDebugViewController.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/UIToolkit/TouchEatingView.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/framework/UIToolkit/XibView.h"

// Switches at once and tells both pages, as the game's root controller does after its
// animation; records the names it switched to.
class DebugTestRoot : public MasterViewControllerBase {
    DECLARE_CLASS(DebugTestRoot, MasterViewControllerBase)
public:
    using MasterViewControllerBase::jumpToPageNamed;
    void jumpToPageNamed(const String& name, uint32_t, const Ref<Dictionary>&) override {
        Ref<ViewControllerBase> page = cast<ViewControllerBase>(CallCenter::getInstanceOfViewController(name));
        if (!page || page.get() == currentViewController()) return;
        jumps.push_back(name.str());
        Ref<ViewControllerBase> old(currentViewController());
        setCurrentViewController(page.get());
        containerView()->addSubview(page->view());
        if (old) {
            old->view()->removeFromSuperview();
            old->didJumpOutOfPage();
        }
        page->didJumpIntoPage();
    }
    std::vector<std::string> jumps;
};

class DebugTestPage : public VannicViewController {
    DECLARE_CLASS(DebugTestPage, VannicViewController)
public:
    DebugTestPage() { setView(make<UIView>(makeRect(0, 0, 1024, 768)).get()); }
};

class DebugScreensTest : public RenderCoreTest {
protected:
    void SetUp() override {
        RenderCoreTest::SetUp();
        Bundle::setMainBundlePath(DEBUG_RESOURCES);
        ScreenProfile::setCurrent({Size{768, 1024}, 1, UserInterfaceIdiom::Pad});
        ScreenMetrics::resetCachedValues();
        ScreenMetrics::setOrientationSource([] { return 3LL; });
        XibView::resetNibNameCaches();
        CallCenter::resetInstance();
        ViewUtilOverlays::resetInstance();
        window_ = make<UIWindow>(makeRect(0, 0, 1024, 768));
        window_->makeKeyAndVisible();
        ViewUtilOverlays::setTopLevelView(window_.get());
        MasterViewControllerBase::adopt(root_.get());
        window_->addSubview(root_->containerView());
        CallCenter::registerViewControllerClass(CameraDebugViewController::staticClassInfo());
        CallCenter::registerViewControllerClass(DialogDebugViewController::staticClassInfo());
        CallCenter::registerViewController(hub_, "GraphicsDebugViewController");
        CallCenter::registerViewController(game_, "GameViewController");
        DriveEngine::instance().setInstanceScene(scene_.get());
    }

    void TearDown() override {
        DriveEngine::instance().setInstanceScene(nullptr);
        RunLoop::main().cancelAll();
        MasterViewControllerBase::forgetInstance();
        ViewUtilOverlays::resetInstance();
        CallCenter::resetInstance();
        window_ = nullptr;
        XibView::resetNibNameCaches();
        ScreenMetrics::setOrientationSource(nullptr);
        ScreenProfile::resetCurrent();
        ScreenMetrics::resetCachedValues();
        Bundle::setMainBundlePath("");
        RenderCoreTest::TearDown();
    }

    // The page of that class as the registry makes it, shown by the root.
    template <class Page>
    Ref<Page> open(const char* name) {
        root_->jumpToPageNamed(name);
        return cast<Page>(CallCenter::getInstanceOfViewController(name));
    }

    Ref<UIWindow> window_;
    Ref<DebugTestRoot> root_ = make<DebugTestRoot>();
    Ref<DebugTestPage> hub_ = make<DebugTestPage>();
    Ref<DebugTestPage> game_ = make<DebugTestPage>();
    Ref<DriveScene> scene_ = make<DriveScene>();
};
