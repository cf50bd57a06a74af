#include "vannic/framework/ShellScreens/ViewControllerBase.h"

#include "base/PAL/ScreenMetrics.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/ui/UIEvent.h"
#include "base/platform/ui/UIView.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/framework/Widgets/scene/Q7UISceneLayer.h"
#include "vannic/framework/Widgets/wrappers/GLView.h"
#include "vannic/framework/Widgets/wrappers/GLViewManagerHelper.h"

BEGIN_METHODS(ViewControllerBase)
METHOD("refresh", &ViewControllerBase::refresh)
METHOD("refreshPage", &ViewControllerBase::refreshPage)
METHOD("willJumpIntoPage", &ViewControllerBase::willJumpIntoPage)
METHOD("didJumpIntoPage", &ViewControllerBase::didJumpIntoPage)
METHOD("willJumpOutOfPage", &ViewControllerBase::willJumpOutOfPage)
METHOD("didJumpOutOfPage", &ViewControllerBase::didJumpOutOfPage)
METHOD("backPressed", &ViewControllerBase::backPressed)
END_METHODS

ViewControllerBase::ViewControllerBase() = default;
// A page takes its screen's form of its file where the bundle has one ("-568h" on a tall
// phone, "~ipad" on a tablet), else the plain file.
ViewControllerBase::ViewControllerBase(const String& nibName, const Ref<Bundle>& bundle)
    : UIViewController(nibName.isEmpty() ? nibName : ViewUtil::nibNameForClassName(nibName, ScreenMetrics::currentOrientation()), bundle) {}

ViewControllerBase::~ViewControllerBase() {
    if (glView_) GLViewManagerHelper::unmanageViewControllerView(glView_.get());
}

bool ViewControllerBase::isCurrentViewController() const {
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    return root && root->currentViewController() == this;
}

GLView* ViewControllerBase::glRootView() const {
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    Q7UISceneLayer* layer = root ? root->uiSceneLayer() : nullptr;
    // The first frame makes the widget root, once the content it draws with can be fetched.
    return layer ? layer->existingGlRootView() : nullptr;
}

GLView* ViewControllerBase::glView() {
    if (glView_) return glView_.get();
    GLView* root = glRootView();
    if (!root) return nullptr;
    glView_ = make<GLView>();
    glView_->initWithSize(root->layoutSize());
    GLViewManagerHelper::manageViewControllerView(glView_.get(), root);
    return glView_.get();
}

void ViewControllerBase::willJumpIntoPage() {
    GLView* view = glView();
    if (!view) return;
    GLViewManagerHelper::showViewControllerView(view);
    if (GLView* root = glRootView()) root->handle()->setNeedsLayout(true);
}

void ViewControllerBase::willJumpOutOfPage() {
    if (glView_) GLViewManagerHelper::hideViewControllerView(glView_.get());
}

void ViewControllerBase::initializeOutletsForLayout(GLView* layout) { GLView::initializeOutletsInTarget(this, layout); }

namespace {
// Any one of the touches, in the page's view.
Point touchPoint(const TouchSet& touches, UIViewController& page) {
    return touches.empty() ? Point{} : touches.front()->locationInView(page.view());
}
}  // namespace

void ViewControllerBase::touchesBegan(const TouchSet& touches, UIEvent* event) {
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    if (root && !touches.empty() && root->touchBeginAtPoint(touchPoint(touches, *this))) return;
    handleTouchesBegan(touches, event);
}

void ViewControllerBase::touchesMoved(const TouchSet& touches, UIEvent* event) {
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    if (root && !touches.empty() && root->touchMoveAtPoint(touchPoint(touches, *this))) return;
    handleTouchesMoved(touches, event);
}

void ViewControllerBase::touchesEnded(const TouchSet& touches, UIEvent* event) {
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    if (root && !touches.empty() && root->touchEndAtPoint(touchPoint(touches, *this))) return;
    handleTouchesEnded(touches, event);
}

void ViewControllerBase::backPressed() { ViewUtilOverlays::showQuitPopup(); }
