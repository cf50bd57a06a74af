#pragma once
// The order of the top-level widget views (screens, dialogs, the grey layer, views kept on
// top) in one stack, bottom first, whether or not each is in the tree. A view is managed
// (given a place, tags and a root view), then attached (put under its root at the place its
// stack position implies) or detached (out of the tree, still in the stack). Moving an entry
// moves its view among the attached views of the same root. Main thread only.

#include <string>
#include <vector>

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Widgets/wrappers/GLAnimator.h"
#include "vannic/framework/Widgets/wrappers/GLView.h"

// One stack entry; the stack holds one entry per view.
class ViewObject : public Object {
    DECLARE_CLASS(ViewObject, Object)
public:
    bool hasTag(const std::string& tag) const;

    Ref<GLView> view;
    std::vector<std::string> tags;
    WeakRef<GLView> rootView;
    bool showing = false;
};

class GLViewManager : public Object {
    DECLARE_CLASS(GLViewManager, Object)
public:
    static constexpr size_t kNotFound = static_cast<size_t>(-1);
    using Tags = std::vector<std::string>;

    // The shared manager, made at the first call.
    static GLViewManager& instance();

    // ---- entries ----
    size_t indexOfView(const GLView* view) const;
    ViewObject* viewObjectForView(const GLView* view) const;
    // A previous entry of the same view leaves the stack (its view untouched); this one goes on top.
    void manageViewObject(ViewObject* entry);
    void attachViewObject(ViewObject* entry, size_t index);
    // An unmanaged view is managed on the default root first.
    void attachViewObjectFromView(GLView* view);
    void detachViewObject(ViewObject* entry);
    // The view is disabled at once and leaves the tree when the animator finishes.
    void detachViewObject(ViewObject* entry, GLAnimator* animator);
    void unmanageViewObject(ViewObject* entry);
    void detachAndUnmanageViewObject(ViewObject* entry);
    void detachAndUnmanageViewObject(ViewObject* entry, GLAnimator* animator);
    // First showing entry of the root at from, from + 1, ... below to; nil when none.
    ViewObject* attachedSiblingAboveIndex(size_t from, size_t to, const GLView* root) const;
    // First showing entry of the root at from - 1, from - 2, ... above to; nil when none.
    ViewObject* attachedSiblingBelowIndex(size_t from, size_t to, const GLView* root) const;
    void moveViewObjectFromIndex(size_t from, size_t to);

    // ---- views ----
    void manageView(GLView* view) { manageViewOnRootViewWithTags(view, rootView_.get(), {}); }
    void manageViewWithTag(GLView* view, const std::string& tag) { manageViewOnRootViewWithTag(view, rootView_.get(), tag); }
    void manageViewWithTags(GLView* view, const Tags& tags) { manageViewOnRootViewWithTags(view, rootView_.get(), tags); }
    void manageViewOnRootView(GLView* view, GLView* root) { manageViewOnRootViewWithTags(view, root, {}); }
    // An empty tag gives no tags.
    void manageViewOnRootViewWithTag(GLView* view, GLView* root, const std::string& tag);
    void manageViewOnRootViewWithTags(GLView* view, GLView* root, const Tags& tags);
    void attachView(GLView* view) { attachViewObjectFromView(view); }
    void attachViewWithAnimator(GLView* view, GLAnimator* animator);
    // Every animator among the dictionary's values runs on the view.
    void attachViewWithAnimatorDictionary(GLView* view, const Dictionary* animators);
    void detachView(GLView* view) { detachViewWithAnimator(view, nullptr); }
    void detachViewWithAnimator(GLView* view, GLAnimator* animator);
    void detachAllViews();
    // Also a managed view that is not attached; the animated forms leave such a view managed.
    void unmanageView(GLView* view);
    void unmanageViewWithAnimator(GLView* view, GLAnimator* animator);
    void unmanageAllViews();
    void unmanageViewsWithTag(const std::string& tag);
    void unmanageViewsWithTagWithAnimator(const std::string& tag, GLAnimator* animator);
    void moveViewToTop(GLView* view);
    void moveViewToBottom(GLView* view);
    void moveViewAboveView(GLView* view, GLView* other);
    void moveViewBelowView(GLView* view, GLView* other);
    // Bottom to top.
    std::vector<Ref<GLView>> viewsWithTag(const std::string& tag) const;
    bool isViewAttached(const GLView* view) const;
    // Keeps an attached view whose animated detach has not finished: the finish then does
    // nothing and the view takes touches again. Whether there was such a detach.
    bool cancelPendingDetach(GLView* view);

    const Ref<GLView>& rootView() const { return rootView_; }
    void setRootView(GLView* view) { rootView_ = view; }
    const std::vector<Ref<ViewObject>>& viewArray() const { return viewArray_; }

private:
    // The animators' finish actions; each holds its entry until it runs.
    void animatedDetachFinished(Object* entry);
    void animatedUnmanageFinished(Object* entry);
    void detachWithAnimator(ViewObject* entry, GLAnimator* animator, const char* finish);
    Ref<ViewObject> takePending(Object* entry);
    // Another entry of the same view is attached now.
    bool shownAgainMeanwhile(const ViewObject& entry) const;
    bool isLeaving(const GLView* view) const;
    std::vector<Ref<ViewObject>> entriesWithTag(const std::string& tag) const;

    Ref<GLView> rootView_;
    std::vector<Ref<ViewObject>> viewArray_;
    std::vector<Ref<ViewObject>> pendingDetaches_;
};
