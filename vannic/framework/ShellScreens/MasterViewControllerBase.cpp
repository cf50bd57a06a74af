#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"

#include <algorithm>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/Q7Log/Q7CrashReporter.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UIImageView.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/UIToolkit/DialogDecks.h"
#include "vannic/framework/UIToolkit/TouchEatingView.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/framework/Widgets/scene/Q7UISceneLayer.h"

BEGIN_METHODS(MasterViewControllerBase)
METHOD("jumpToPageNamed:", static_cast<void (MasterViewControllerBase::*)(const String&)>(&MasterViewControllerBase::jumpToPageNamed))
METHOD("jumpToPageNamed:withAnimation:",
       static_cast<void (MasterViewControllerBase::*)(const String&, uint32_t)>(&MasterViewControllerBase::jumpToPageNamed))
METHOD("jumpToPageNamed:withAnimation:withParams:",
       static_cast<void (MasterViewControllerBase::*)(const String&, uint32_t, const Ref<Dictionary>&)>(
           &MasterViewControllerBase::jumpToPageNamed))
METHOD("containerView", &MasterViewControllerBase::containerView)
METHOD("currentViewController", &MasterViewControllerBase::currentViewController)
METHOD("processMandatoryNotices", &MasterViewControllerBase::processMandatoryNotices)
METHOD("removeTitleScreen", &MasterViewControllerBase::removeTitleScreen)
METHOD("cleanUpTitleScreen", &MasterViewControllerBase::cleanUpTitleScreen)
METHOD("showTitleScreen", &MasterViewControllerBase::showTitleScreen)
METHOD("playTapSound", &MasterViewControllerBase::playTapSound)
END_METHODS

namespace {
// The screen registry keeps the root controller alive; this only finds it again.
WeakRef<MasterViewControllerBase>& sharedRoot() {
    static WeakRef<MasterViewControllerBase> root;
    return root;
}
}  // namespace

MasterViewControllerBase::MasterViewControllerBase() = default;
MasterViewControllerBase::~MasterViewControllerBase() = default;

MasterViewControllerBase* MasterViewControllerBase::instance() {
    if (MasterViewControllerBase* existing = existingInstance()) return existing;
    const ClassInfo* cls = ClassRegistry::classNamed("MasterViewController");
    Ref<MasterViewControllerBase> made = cls ? cast<MasterViewControllerBase>(cls->createInstance()) : Ref<MasterViewControllerBase>();
    if (!made) {
        LOG_DIAG("MasterViewControllerBase: no root controller class named MasterViewController");
        return nullptr;
    }
    adopt(made.get());
    return made.get();
}

MasterViewControllerBase* MasterViewControllerBase::existingInstance() { return sharedRoot().lock().get(); }

void MasterViewControllerBase::adopt(MasterViewControllerBase* controller) {
    sharedRoot() = WeakRef<MasterViewControllerBase>(Ref<MasterViewControllerBase>(controller));
    if (controller) CallCenter::registerViewController(Ref<Object>(controller));
}

void MasterViewControllerBase::forgetInstance() { sharedRoot() = nullptr; }

void MasterViewControllerBase::viewDidLoad() {
    UIViewController::viewDidLoad();
    jumpToPageObserver_ = NotificationCenter::defaultCenter().observe(
        "jumpToPage", nullptr, [this](const Notification& n) { jumpToPageNotification(n); });
    uiSceneLayers_.clear();
    uiSceneLayer_ = createLayerNamed("q7ui", 20);
    if (uiSceneLayer_) uiSceneLayer_->setOrientation(ScreenMetrics::orientation(), 0);
    view()->addSubview(containerView());
}

// ---------------------------------------------------------------- pages

void MasterViewControllerBase::jumpToPageNotification(const Notification& notification) {
    // Only a name can name a page; anything else posted under the name switches nothing.
    if (!notification.object().isString()) return;
    jumpToPageNamed(notification.object().string(), 0u, notification.userInfo());
}

void MasterViewControllerBase::setCurrentViewController(ViewControllerBase* page) {
    // Scripted players follow the pages by this line.
    if (page && page != currentViewController_.get()) LOG_DIAG("page: %s", page->className());
    currentViewController_ = page;
    Q7CrashReporter::setCurrentViewController(page ? page->className() : String());
}

TouchEatingView* MasterViewControllerBase::containerView() {
    if (!containerView_) containerView_ = make<TouchEatingView>(ScreenMetrics::orientedRect());
    return containerView_.get();
}

// ---------------------------------------------------------------- title screen

void MasterViewControllerBase::setTitleImage(UIImageView* image) {
    titleImage_ = image;
    ViewUtilOverlays::setBoardCovered(image != nullptr);
}

void MasterViewControllerBase::removeTitleScreen() {
    if (titleImage_) titleImage_->removeFromSuperview();
    titleImage_ = nullptr;
    // Dialogs shown over the title get the board behind them.
    ViewUtilOverlays::setBoardCovered(false);
}

// ---------------------------------------------------------------- mandatory notices

void MasterViewControllerBase::processMandatoryNotices() {
    if (ConfigManager::instance().C_AUTOMATION_TESTING_ENABLED() || ViewUtilOverlays::showingOverlay()) return;
    processOneMandatoryNotice();
}

void MasterViewControllerBase::processOneMandatoryNotice() {
    if (!shouldProcessNextMandatoryNotice()) return;
    if (Ref<XibDialogDeck> deck = buildNoticeDialogDeck()) DialogDeckTracker::instance().show(deck);
}

// ---------------------------------------------------------------- UI layers

Q7UISceneLayer* MasterViewControllerBase::layerNamed(const String& name, int64_t priority) {
    for (const Ref<Q7UISceneLayer>& layer : uiSceneLayers_) {
        if (layer->layerName() == name) return layer.get();
    }
    return createLayerNamed(name, priority);
}

Q7UISceneLayer* MasterViewControllerBase::createLayerNamed(const String& name, int64_t priority) {
    Ref<Q7UISceneLayer> layer = makeLayer(name, priority);
    if (!layer) return nullptr;
    uiSceneLayers_.push_back(layer);
    std::stable_sort(uiSceneLayers_.begin(), uiSceneLayers_.end(),
                     [](const Ref<Q7UISceneLayer>& a, const Ref<Q7UISceneLayer>& b) { return a->scenePriority() < b->scenePriority(); });
    return layer.get();
}

Ref<Q7UISceneLayer> MasterViewControllerBase::makeLayer(const String& name, int64_t priority) {
    return Q7UISceneLayer::layerWithName(name, priority);
}

bool MasterViewControllerBase::offerTouch(bool (Q7UISceneLayer::*phase)(const Point&), const Point& point) {
    // A layer's handler may add layers; the walk keeps to those there when it began.
    const std::vector<Ref<Q7UISceneLayer>> layers = uiSceneLayers_;
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        if (((*it).get()->*phase)(point)) return true;
    }
    return false;
}

bool MasterViewControllerBase::touchBeginAtPoint(const Point& point) { return offerTouch(&Q7UISceneLayer::touchBeginAtPoint, point); }
bool MasterViewControllerBase::touchMoveAtPoint(const Point& point) { return offerTouch(&Q7UISceneLayer::touchMoveAtPoint, point); }
bool MasterViewControllerBase::touchEndAtPoint(const Point& point) { return offerTouch(&Q7UISceneLayer::touchEndAtPoint, point); }
