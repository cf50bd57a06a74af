#include "vannic/framework/Widgets/wrappers/GLViewManagerHelper.h"

#include <algorithm>

#include "vannic/framework/Widgets/wrappers/GLLayout.h"

namespace {

constexpr float kGraynessFadeSeconds = 0.1f;
constexpr float kGraynessAlpha = 0.5f;
constexpr int kNineSlice = 1;

Ref<GLAnimator>& defaultShowAnimator() {
    static auto* animator = new Ref<GLAnimator>();
    return *animator;
}

Ref<GLAnimator>& defaultDismissAnimator() {
    static auto* animator = new Ref<GLAnimator>();
    return *animator;
}

GLViewManager& manager() { return GLViewManager::instance(); }

}  // namespace

void GLViewManagerHelper::setDefaultDialogShowAnimator(GLAnimator* animator) { defaultShowAnimator() = animator; }
void GLViewManagerHelper::setDefaultDialogDismissAnimator(GLAnimator* animator) { defaultDismissAnimator() = animator; }

GLImageView* GLViewManagerHelper::dialogGraynessView() {
    static GLImageView* const grayness = [] {
        Ref<GLImageView> view = make<GLImageView>();
        view->initWithSize(Size{Views::kFillParent, Views::kFillParent});
        view->setImage(GLImage::imageNamed("grayness").get());
        view->setContentMode(kNineSlice);
        view->setLayoutMargin({-1, -1, -1, -1});
        manager().manageView(view.get());
        // Lives for the process, managed or not.
        view->retain();
        return view.get();
    }();
    // Managed before the widget root existed, or on one since replaced: it follows the
    // manager's root while it is not shown.
    const ViewObject* entry = manager().viewObjectForView(grayness);
    const Ref<GLView> root = manager().rootView();
    if (entry && !entry->showing && root && entry->rootView.lock() != root) manager().manageView(grayness);
    return grayness;
}

// ---- dialogs ----

void GLViewManagerHelper::showDialog(GLView* dialog) { showDialogWithAnimator(dialog, defaultShowAnimator().get()); }

void GLViewManagerHelper::showDialogWithAnimator(GLView* dialog, GLAnimator* animator) {
    if (!dialog) return;
    dialog->setEventsEnabled(true);
    manageViewMaintainingAlwaysOnTop(dialog, manager().rootView().get(), kDialogTag);
    manager().attachViewWithAnimator(dialog, animator);
    GLImageView* grayness = dialogGraynessView();
    manager().moveViewBelowView(grayness, dialog);
    // A grey still fading out after the last dialog comes back instead of leaving.
    const bool leaving = manager().cancelPendingDetach(grayness);
    if (leaving) grayness->removeAllAnimations();
    if (leaving || !manager().isViewAttached(grayness)) {
        Ref<GLAnimator> fadeIn = GLAnimator::animatorWithDuration(kGraynessFadeSeconds);
        fadeIn->fade(0, kGraynessAlpha);
        manager().attachViewWithAnimator(grayness, fadeIn.get());
    }
}

Ref<GLView> GLViewManagerHelper::showDialogWithLayoutName(const String& name) {
    return showDialogWithLayoutNameWithAnimator(name, defaultShowAnimator().get());
}

Ref<GLView> GLViewManagerHelper::showDialogWithLayoutNameWithAnimator(const String& name, GLAnimator* animator) {
    Ref<GLView> dialog = GLLayout::layoutWithName(name);
    if (!dialog) return {};
    dialog->setEventsEnabled(true);
    showDialogWithAnimator(dialog.get(), animator);
    return dialog;
}

void GLViewManagerHelper::dismissDialog(GLView* dialog) { dismissDialogWithAnimator(dialog, defaultDismissAnimator().get()); }

void GLViewManagerHelper::dismissDialogWithAnimator(GLView* dialog, GLAnimator* animator) {
    if (!dialog) return;
    const Ref<GLView> keep(dialog);
    std::vector<Ref<GLView>> dialogs = manager().viewsWithTag(kDialogTag);
    manager().unmanageViewWithAnimator(dialog, animator);
    dialogs.erase(std::remove_if(dialogs.begin(), dialogs.end(), [dialog](const Ref<GLView>& v) { return v.get() == dialog; }), dialogs.end());
    if (dialogs.empty()) removeDialogGrayness();
    else manager().moveViewBelowView(dialogGraynessView(), dialogs.back().get());
}

void GLViewManagerHelper::dismissViewWithAnimator(GLView* view, GLAnimator* animator) { manager().unmanageViewWithAnimator(view, animator); }

void GLViewManagerHelper::removeDialogGrayness() {
    Ref<GLAnimator> fadeOut = GLAnimator::animatorWithDuration(kGraynessFadeSeconds);
    fadeOut->fade(kGraynessAlpha, 0);
    manager().detachViewWithAnimator(dialogGraynessView(), fadeOut.get());
}

void GLViewManagerHelper::dismissTopDialog() { dismissTopDialogWithAnimator(defaultDismissAnimator().get()); }

void GLViewManagerHelper::dismissTopDialogWithAnimator(GLAnimator* animator) {
    const std::vector<Ref<GLView>> dialogs = manager().viewsWithTag(kDialogTag);
    if (!dialogs.empty()) dismissDialogWithAnimator(dialogs.back().get(), animator);
}

void GLViewManagerHelper::dismissAllDialogs() {
    manager().unmanageViewsWithTag(kDialogTag);
    removeDialogGrayness();
}

// ---- screens ----

void GLViewManagerHelper::manageViewControllerView(GLView* view, GLView* root) {
    manageViewMaintainingAlwaysOnTop(view, root, kViewControllerTag);
    manager().moveViewToBottom(view);
}

void GLViewManagerHelper::unmanageViewControllerView(GLView* view) { manager().unmanageView(view); }
void GLViewManagerHelper::showViewControllerView(GLView* view) { manager().attachView(view); }
void GLViewManagerHelper::hideViewControllerView(GLView* view) { manager().detachView(view); }

// ---- views ----

void GLViewManagerHelper::manageVisibleSubview(GLView* view, const std::string& tag) {
    if (!view) return;
    const Ref<GLView> keep(view);
    const Point origin = view->absoluteOrigin();
    view->removeFromSuperview();
    manager().manageViewWithTag(view, tag);
    const Rect frame = view->frame();
    view->setFrame(makeRect(origin.x, origin.y, frame.size.width, frame.size.height));
    manager().attachView(view);
}

void GLViewManagerHelper::manageVisibleSubviewAsAlwaysOnTop(GLView* view) { manageVisibleSubview(view, kAlwaysOnTopTag); }

void GLViewManagerHelper::unmanageViewToParentView(GLView* view, GLView* parent) {
    if (!view || !parent) return;
    const Ref<GLView> keep(view);
    manager().unmanageView(view);
    const Rect frame = view->frame();
    const Point parentOrigin = parent->absoluteOrigin();
    view->setFrame(makeRect(frame.origin.x - parentOrigin.x, frame.origin.y - parentOrigin.y, frame.size.width, frame.size.height));
    parent->addSubview(view);
}

void GLViewManagerHelper::manageViewMaintainingAlwaysOnTop(GLView* view, GLView* root, const std::string& tag) {
    manager().manageViewOnRootViewWithTag(view, root, tag);
    const std::vector<Ref<GLView>> onTop = manager().viewsWithTag(kAlwaysOnTopTag);
    if (!onTop.empty()) manager().moveViewBelowView(view, onTop.front().get());
}

void GLViewManagerHelper::showView(GLView* view, GLAnimator* animator) { showViewOnRootView(view, manager().rootView().get(), animator); }

void GLViewManagerHelper::showViewOnRootView(GLView* view, GLView* root, GLAnimator* animator) {
    manageViewMaintainingAlwaysOnTop(view, root, {});
    manager().attachViewWithAnimator(view, animator);
}

void GLViewManagerHelper::hideView(GLView* view, GLAnimator* animator) { manager().unmanageViewWithAnimator(view, animator); }
