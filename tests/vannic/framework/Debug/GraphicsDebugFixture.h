#pragma once
// Graphics debug mode in process: the debug gate open and the graphics setting on, a fresh
// manager and screen registry, a headless scene made current, the hub's interface files from
// the library's resources, and a root controller that shows the page it is asked for.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/Bundle.h"
#include "vannic/framework/Debug/GraphicsDebugManager.h"
#include "vannic/framework/Debug/GraphicsDebugViewController.h"
#include "vannic/framework/GameController/RawInputHandler.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/SceneLayer.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"

// Switches at once to the registered page of the name, telling the pages as the game's root
// controller does, and notes each switch.
class DebugTestRoot : public MasterViewControllerBase {
    DECLARE_CLASS(DebugTestRoot, MasterViewControllerBase)
public:
    std::vector<std::string> switches;
    using MasterViewControllerBase::jumpToPageNamed;
    void jumpToPageNamed(const String& name, uint32_t animation, const Ref<Dictionary>&) override {
        switches.push_back(name.str());
        Ref<ViewControllerBase> next = cast<ViewControllerBase>(CallCenter::getInstanceOfViewController(name));
        if (!next) return;
        Ref<ViewControllerBase> previous(currentViewController());
        if (previous) previous->willJumpOutOfPage();
        next->willJumpIntoPage();
        setCurrentViewController(next.get());
        if (previous) previous->didJumpOutOfPage();
        next->didJumpIntoPage();
    }
};

// A page to come back to.
class DebugTestGamePage : public VannicViewController {
    DECLARE_CLASS(DebugTestGamePage, VannicViewController)
};

// Hit by every ray while `hit`.
class DebugTestBillboard : public BillboardPrimitive {
    DECLARE_CLASS(DebugTestBillboard, BillboardPrimitive)
public:
    bool hit = true;
    bool intersectsWithRay(const Line&, Vertex*) override { return hit; }
};

inline int timesRegistered(SceneLayer* layer, const Primitive* primitive) {
    int n = 0;
    if (layer)
        for (const Primitive* p : layer->billboardsToDraw()) n += p == primitive;
    return n;
}

class GraphicsDebugTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigManager& config = ConfigManager::instance();
        wasProduction_ = config.C_ENV_PROD();
        config.setC_ENV_PROD(false);
        config.setC_ENABLE_GRAPHICS_DEBUG(true);
        ScreenProfile::setCurrent({Size{1024, 768}, 1.0, UserInterfaceIdiom::Pad});
        ScreenMetrics::resetCachedValues();
        Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/vannic/framework/Debug/resources");
        GraphicsDebugManager::resetInstance();
        CallCenter::resetInstance();
        SingletonSlot<RootGameContext>::install(make<GameContextBase>());
        RawInputHandler::setInstance(make<RawInputHandler>());
        RawInputHandler::instance().setOrientation(1);
        DriveEngine::instance().setInstanceScene(scene_.get());
        MasterViewControllerBase::adopt(root_.get());
        CallCenter::registerViewControllerClass(DebugTestGamePage::staticClassInfo());
        CallCenter::registerViewControllerClass(GraphicsDebugViewController::staticClassInfo());
        root_->jumpToPageNamed("DebugTestGamePage");
        root_->switches.clear();
    }
    void TearDown() override {
        MasterViewControllerBase::forgetInstance();
        DriveEngine::instance().setInstanceScene(nullptr);
        CallCenter::resetInstance();
        SingletonSlot<RootGameContext>::reset();
        GraphicsDebugManager::resetInstance();
        Bundle::setMainBundlePath("");
        ScreenProfile::resetCurrent();
        ScreenMetrics::resetCachedValues();
        ConfigManager::instance().setC_ENABLE_GRAPHICS_DEBUG(false);
        ConfigManager::instance().setC_ENV_PROD(wasProduction_);
    }

    GraphicsDebugManager& manager() { return GraphicsDebugManager::instance(); }
    std::string currentPage() const {
        ViewControllerBase* page = root_->currentViewController();
        return page ? page->className() : "";
    }

    Ref<DriveScene> scene_ = make<DriveScene>();
    Ref<DebugTestRoot> root_ = make<DebugTestRoot>();
    bool wasProduction_ = false;
};
