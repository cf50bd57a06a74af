#pragma once
// The camera and dialog debug pages on graphics debug mode's fixture: their interface files,
// a window for dialogs, and a plain page registered as the game's to jump to and back.

#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIWindow.h"
#include "tests/vannic/framework/Debug/GraphicsDebugFixture.h"
#include "vannic/framework/Debug/CameraDebugViewController.h"
#include "vannic/framework/Debug/DialogDebugViewController.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/framework/UIToolkit/XibView.h"

class DebugScreensTest : public GraphicsDebugTest {
protected:
    void SetUp() override {
        GraphicsDebugTest::SetUp();
        XibView::resetNibNameCaches();
        ViewUtilOverlays::resetInstance();
        window_ = make<UIWindow>(makeRect(0, 0, 1024, 768));
        window_->makeKeyAndVisible();
        ViewUtilOverlays::setTopLevelView(window_.get());
        CallCenter::registerViewControllerClass(CameraDebugViewController::staticClassInfo());
        CallCenter::registerViewControllerClass(DialogDebugViewController::staticClassInfo());
        CallCenter::registerViewController(game_, "GameViewController");
    }

    void TearDown() override {
        RunLoop::main().cancelAll();
        ViewUtilOverlays::resetInstance();
        window_ = nullptr;
        XibView::resetNibNameCaches();
        GraphicsDebugTest::TearDown();
    }

    // The page of that class as the registry makes it, shown by the root.
    template <class Page>
    Ref<Page> open(const char* name) {
        root_->jumpToPageNamed(name);
        return cast<Page>(CallCenter::getInstanceOfViewController(name));
    }
    VannicViewController* hub() const {
        return dynamic_cast<VannicViewController*>(CallCenter::getInstanceOfViewController(GraphicsDebugViewController::kPageName).get());
    }

    Ref<UIWindow> window_;
    Ref<DebugTestGamePage> game_ = make<DebugTestGamePage>();
};
