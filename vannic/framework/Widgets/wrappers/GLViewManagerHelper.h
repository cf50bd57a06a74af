#pragma once
// The policies on top of the view stack: widget dialogs over one shared grey layer that lies
// directly below the topmost dialog; each screen's widget view at the bottom, shown while its
// page is; views tagged "AlwaysOnTop" above everything managed after them. Main thread only.

#include "vannic/framework/Widgets/wrappers/GLImageView.h"
#include "vannic/framework/Widgets/wrappers/GLViewManager.h"

class GLViewManagerHelper {
public:
    static constexpr const char* kDialogTag = "Dialog";
    static constexpr const char* kViewControllerTag = "ViewController";
    static constexpr const char* kAlwaysOnTopTag = "AlwaysOnTop";

    // Nil (the default) shows and dismisses dialogs at once; only the grey layer fades.
    static void setDefaultDialogShowAnimator(GLAnimator* animator);
    static void setDefaultDialogDismissAnimator(GLAnimator* animator);
    // Made and managed (not attached) at the first call.
    static GLImageView* dialogGraynessView();

    static void showDialog(GLView* dialog);
    static void showDialogWithAnimator(GLView* dialog, GLAnimator* animator);
    static Ref<GLView> showDialogWithLayoutName(const String& name);
    static Ref<GLView> showDialogWithLayoutNameWithAnimator(const String& name, GLAnimator* animator);
    static void dismissDialog(GLView* dialog);
    static void dismissDialogWithAnimator(GLView* dialog, GLAnimator* animator);
    // Leaves the grey layer alone.
    static void dismissViewWithAnimator(GLView* view, GLAnimator* animator);
    // Fades the grey layer out and detaches it; it stays managed.
    static void removeDialogGrayness();
    static void dismissTopDialog();
    static void dismissTopDialogWithAnimator(GLAnimator* animator);
    static void dismissAllDialogs();

    static void manageViewControllerView(GLView* view, GLView* root);
    static void unmanageViewControllerView(GLView* view);
    static void showViewControllerView(GLView* view);
    static void hideViewControllerView(GLView* view);

    // Takes a view out of its parent into the stack, keeping its place on screen; an empty
    // tag gives none.
    static void manageVisibleSubview(GLView* view, const std::string& tag = {});
    static void manageVisibleSubviewAsAlwaysOnTop(GLView* view);
    // Gives a managed view back to a parent, keeping its place on screen.
    static void unmanageViewToParentView(GLView* view, GLView* parent);
    // Managed below the lowest "AlwaysOnTop" view, if any.
    static void manageViewMaintainingAlwaysOnTop(GLView* view, GLView* root, const std::string& tag);

    static void showView(GLView* view, GLAnimator* animator = nullptr);
    static void showViewOnRootView(GLView* view, GLView* root, GLAnimator* animator = nullptr);
    static void hideView(GLView* view, GLAnimator* animator = nullptr);
};
