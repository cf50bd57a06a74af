#include "vannic/framework/Widgets/wrappers/GLViewManager.h"

#include <algorithm>

DEFINE_CLASS(ViewObject)

BEGIN_METHODS(GLViewManager)
METHOD("detachViewObject:", &GLViewManager::animatedDetachFinished)
METHOD("detachAndUnmanageViewObject:", &GLViewManager::animatedUnmanageFinished)
END_METHODS

namespace {

constexpr size_t kStackCapacity = 8;

}  // namespace

// ---- entry ----

bool ViewObject::hasTag(const std::string& tag) const { return std::find(tags.begin(), tags.end(), tag) != tags.end(); }

// ---- manager ----

GLViewManager& GLViewManager::instance() {
    static GLViewManager* const shared = [] {
        GLViewManager* manager = new GLViewManager();
        manager->viewArray_.reserve(kStackCapacity);
        return manager;
    }();
    return *shared;
}

size_t GLViewManager::indexOfView(const GLView* view) const {
    if (!view) return kNotFound;
    for (size_t i = 0; i < viewArray_.size(); ++i)
        if (viewArray_[i]->view.get() == view) return i;
    return kNotFound;
}

ViewObject* GLViewManager::viewObjectForView(const GLView* view) const {
    const size_t at = indexOfView(view);
    return at == kNotFound ? nullptr : viewArray_[at].get();
}

void GLViewManager::manageViewObject(ViewObject* entry) {
    if (!entry) return;
    const Ref<ViewObject> keep(entry);
    if (const size_t at = indexOfView(entry->view.get()); at != kNotFound) viewArray_.erase(viewArray_.begin() + static_cast<ptrdiff_t>(at));
    viewArray_.push_back(keep);
}

void GLViewManager::attachViewObject(ViewObject* entry, size_t index) {
    if (!entry || entry->showing) return;
    const Ref<GLView> root = entry->rootView.lock();
    if (!root || !entry->view) return;
    if (ViewObject* above = attachedSiblingAboveIndex(index, viewArray_.size(), root.get()))
        root->insertSubviewBelowSubview(entry->view.get(), above->view.get());
    else
        root->addSubview(entry->view.get());
    entry->showing = true;
    // Shown again while an earlier entry fades out: it takes touches at once.
    if (isLeaving(entry->view.get())) entry->view->setEnabled(true);
}

void GLViewManager::attachViewObjectFromView(GLView* view) {
    if (!view) return;
    size_t at = indexOfView(view);
    if (at == kNotFound) {
        manageView(view);
        at = indexOfView(view);
    }
    attachViewObject(viewArray_[at].get(), at);
}

void GLViewManager::detachViewObject(ViewObject* entry) {
    if (!entry || !entry->showing) return;
    entry->view->removeFromSuperview();
    entry->showing = false;
}

void GLViewManager::detachWithAnimator(ViewObject* entry, GLAnimator* animator, const char* finish) {
    // The pending list, not the animation, keeps the entry until the finish runs: the
    // stack may drop it meanwhile.
    pendingDetaches_.emplace_back(entry);
    animator->finishedTarget(this, finish, entry);
    animator->animateOn(entry->view.get());
    entry->view->setEnabled(false);
}

void GLViewManager::detachViewObject(ViewObject* entry, GLAnimator* animator) {
    if (!entry || !entry->showing) return;
    if (!animator) detachViewObject(entry);
    else detachWithAnimator(entry, animator, "detachViewObject:");
}

void GLViewManager::unmanageViewObject(ViewObject* entry) {
    const auto at = std::find_if(viewArray_.begin(), viewArray_.end(), [entry](const Ref<ViewObject>& e) { return e.get() == entry; });
    if (at != viewArray_.end()) viewArray_.erase(at);
}

void GLViewManager::detachAndUnmanageViewObject(ViewObject* entry) {
    if (!entry) return;
    const Ref<ViewObject> keep(entry);
    detachViewObject(entry);
    unmanageViewObject(entry);
}

void GLViewManager::detachAndUnmanageViewObject(ViewObject* entry, GLAnimator* animator) {
    if (!entry || !entry->showing) return;
    if (!animator) detachAndUnmanageViewObject(entry);
    else detachWithAnimator(entry, animator, "detachAndUnmanageViewObject:");
}

Ref<ViewObject> GLViewManager::takePending(Object* object) {
    const auto at = std::find_if(pendingDetaches_.begin(), pendingDetaches_.end(), [object](const Ref<ViewObject>& e) { return e.get() == object; });
    if (at == pendingDetaches_.end()) return {};
    Ref<ViewObject> entry = *at;
    pendingDetaches_.erase(at);
    return entry;
}

bool GLViewManager::isLeaving(const GLView* view) const {
    return std::any_of(pendingDetaches_.begin(), pendingDetaches_.end(), [view](const Ref<ViewObject>& e) { return e->view.get() == view; });
}

bool GLViewManager::shownAgainMeanwhile(const ViewObject& entry) const {
    const ViewObject* current = viewObjectForView(entry.view.get());
    return current && current != &entry && current->showing;
}

void GLViewManager::animatedDetachFinished(Object* object) {
    const Ref<ViewObject> entry = takePending(object);
    if (!entry) return;
    // A view managed and attached again while it faded stays where its new entry put it.
    if (shownAgainMeanwhile(*entry)) entry->showing = false;
    else detachViewObject(entry.get());
    // It was disabled only for the fade; shown again later it takes touches.
    if (!isLeaving(entry->view.get())) entry->view->setEnabled(true);
}

void GLViewManager::animatedUnmanageFinished(Object* object) {
    const Ref<ViewObject> entry = takePending(object);
    if (!entry) return;
    if (shownAgainMeanwhile(*entry)) {
        entry->showing = false;
        unmanageViewObject(entry.get());
    } else {
        detachAndUnmanageViewObject(entry.get());
    }
    if (!isLeaving(entry->view.get())) entry->view->setEnabled(true);
}

ViewObject* GLViewManager::attachedSiblingAboveIndex(size_t from, size_t to, const GLView* root) const {
    for (size_t i = from; i < to && i < viewArray_.size(); ++i) {
        ViewObject* entry = viewArray_[i].get();
        if (entry->showing && entry->rootView.lock().get() == root) return entry;
    }
    return nullptr;
}

ViewObject* GLViewManager::attachedSiblingBelowIndex(size_t from, size_t to, const GLView* root) const {
    for (size_t i = std::min(from, viewArray_.size()); i > 0 && i - 1 > to; --i) {
        ViewObject* entry = viewArray_[i - 1].get();
        if (entry->showing && entry->rootView.lock().get() == root) return entry;
    }
    return nullptr;
}

void GLViewManager::moveViewObjectFromIndex(size_t from, size_t to) {
    if (from == to || from >= viewArray_.size() || to > viewArray_.size()) return;
    const Ref<ViewObject> entry = viewArray_[from];
    const Ref<GLView> root = entry->rootView.lock();
    if (from < to) {
        ViewObject* below = attachedSiblingBelowIndex(to, from, root.get());
        viewArray_.insert(viewArray_.begin() + static_cast<ptrdiff_t>(to), entry);
        viewArray_.erase(viewArray_.begin() + static_cast<ptrdiff_t>(from));
        if (entry->showing && below && root) {
            entry->view->removeFromSuperview();
            root->insertSubviewAboveSubview(entry->view.get(), below->view.get());
        }
    } else {
        ViewObject* above = attachedSiblingAboveIndex(to, from, root.get());
        viewArray_.erase(viewArray_.begin() + static_cast<ptrdiff_t>(from));
        viewArray_.insert(viewArray_.begin() + static_cast<ptrdiff_t>(to), entry);
        if (entry->showing && above && root) {
            entry->view->removeFromSuperview();
            root->insertSubviewBelowSubview(entry->view.get(), above->view.get());
        }
    }
}

// ---- views ----

void GLViewManager::manageViewOnRootViewWithTag(GLView* view, GLView* root, const std::string& tag) {
    manageViewOnRootViewWithTags(view, root, tag.empty() ? Tags{} : Tags{tag});
}

void GLViewManager::manageViewOnRootViewWithTags(GLView* view, GLView* root, const Tags& tags) {
    if (!view) return;
    Ref<ViewObject> entry = make<ViewObject>();
    entry->view = view;
    entry->rootView = root;
    entry->tags = tags;
    manageViewObject(entry.get());
}

void GLViewManager::attachViewWithAnimator(GLView* view, GLAnimator* animator) {
    attachViewObjectFromView(view);
    if (animator && view) animator->animateOn(view);
}

void GLViewManager::attachViewWithAnimatorDictionary(GLView* view, const Dictionary* animators) {
    attachViewObjectFromView(view);
    if (!animators || !view) return;
    const Ref<Array> values = animators->allValues();
    for (size_t i = 0; i < values->count(); ++i)
        if (const Ref<GLAnimator> animator = values->objectAtIndex(i).as<GLAnimator>()) animator->animateOn(view);
}

void GLViewManager::detachViewWithAnimator(GLView* view, GLAnimator* animator) {
    if (ViewObject* entry = viewObjectForView(view)) detachViewObject(entry, animator);
}

void GLViewManager::detachAllViews() {
    const std::vector<Ref<ViewObject>> entries = viewArray_;
    for (const Ref<ViewObject>& entry : entries) detachViewObject(entry.get());
}

void GLViewManager::unmanageView(GLView* view) {
    if (ViewObject* entry = viewObjectForView(view)) detachAndUnmanageViewObject(entry);
}

void GLViewManager::unmanageViewWithAnimator(GLView* view, GLAnimator* animator) {
    if (ViewObject* entry = viewObjectForView(view)) detachAndUnmanageViewObject(entry, animator);
}

void GLViewManager::unmanageAllViews() {
    detachAllViews();
    viewArray_.clear();
}

std::vector<Ref<ViewObject>> GLViewManager::entriesWithTag(const std::string& tag) const {
    std::vector<Ref<ViewObject>> tagged;
    for (const Ref<ViewObject>& entry : viewArray_)
        if (entry->hasTag(tag)) tagged.push_back(entry);
    return tagged;
}

void GLViewManager::unmanageViewsWithTag(const std::string& tag) {
    for (const Ref<ViewObject>& entry : entriesWithTag(tag)) detachAndUnmanageViewObject(entry.get());
}

void GLViewManager::unmanageViewsWithTagWithAnimator(const std::string& tag, GLAnimator* animator) {
    for (const Ref<ViewObject>& entry : entriesWithTag(tag)) detachAndUnmanageViewObject(entry.get(), animator);
}

void GLViewManager::moveViewToTop(GLView* view) {
    if (const size_t at = indexOfView(view); at != kNotFound) moveViewObjectFromIndex(at, viewArray_.size());
}

void GLViewManager::moveViewToBottom(GLView* view) {
    if (const size_t at = indexOfView(view); at != kNotFound) moveViewObjectFromIndex(at, 0);
}

void GLViewManager::moveViewAboveView(GLView* view, GLView* other) {
    const size_t from = indexOfView(view), at = indexOfView(other);
    if (from != kNotFound && at != kNotFound) moveViewObjectFromIndex(from, at + 1);
}

void GLViewManager::moveViewBelowView(GLView* view, GLView* other) {
    const size_t from = indexOfView(view), at = indexOfView(other);
    if (from != kNotFound && at != kNotFound) moveViewObjectFromIndex(from, at);
}

std::vector<Ref<GLView>> GLViewManager::viewsWithTag(const std::string& tag) const {
    std::vector<Ref<GLView>> views;
    for (const Ref<ViewObject>& entry : entriesWithTag(tag)) views.push_back(entry->view);
    return views;
}

bool GLViewManager::isViewAttached(const GLView* view) const {
    const ViewObject* entry = viewObjectForView(view);
    return entry && entry->showing;
}

bool GLViewManager::cancelPendingDetach(GLView* view) {
    ViewObject* entry = viewObjectForView(view);
    if (!entry) return false;
    const auto kept = std::remove_if(pendingDetaches_.begin(), pendingDetaches_.end(), [entry](const Ref<ViewObject>& e) { return e.get() == entry; });
    if (kept == pendingDetaches_.end()) return false;
    pendingDetaches_.erase(kept, pendingDetaches_.end());
    view->setEnabled(true);
    return true;
}
