#pragma once
// The root screen controller's framework half: it owns the page container and the page on
// show, the title screen's views, the named UI layers that draw widget screens over the
// game, and the driver of the mandatory-notice queue. The game's root controller derives
// from it and makes the page switch itself. Main thread only.

#include <cstdint>
#include <vector>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/ui/UIViewController.h"
#include "vannic/framework/UIToolkit/DialogDecks.h"

class Q7UISceneLayer;
class TouchEatingView;
class UIImageView;
class UIView;
class ViewControllerBase;

class MasterViewControllerBase : public UIViewController {
    DECLARE_CLASS(MasterViewControllerBase, UIViewController)
public:
    MasterViewControllerBase();
    ~MasterViewControllerBase() override;

    // Made at the first call from the class named "MasterViewController" (the game's) and
    // kept for the process in the screen registry; nil when no such class can be made.
    static MasterViewControllerBase* instance();
    // Null before the first call of instance (or adopt).
    static MasterViewControllerBase* existingInstance();
    // Makes this object the shared root controller (a launch that built it itself).
    static void adopt(MasterViewControllerBase* controller);
    // Forgets the shared root controller (a fresh start in tests).
    static void forgetInstance();

    // Observes "jumpToPage", makes the main UI layer "q7ui" at 20 and puts the container in.
    void viewDidLoad() override;

    // ---- pages ----
    void jumpToPageNamed(const String& name) { jumpToPageNamed(name, 0u); }
    virtual void jumpToPageNamed(const String& name, uint32_t animation) { jumpToPageNamed(name, animation, Ref<Dictionary>()); }
    virtual void jumpToPageNamed(const String& name, uint32_t animation, const Ref<Dictionary>& params) {}
    // The object names the page; the user information is passed on as parameters.
    void jumpToPageNotification(const Notification& notification);
    ViewControllerBase* currentViewController() const { return currentViewController_.get(); }
    void setCurrentViewController(ViewControllerBase* page);
    // The pages' container, made on first use the size of the oriented screen.
    TouchEatingView* containerView();

    // ---- title screen ----
    UIImageView* titleImage() const { return titleImage_.get(); }
    void setTitleImage(UIImageView* image);
    void removeTitleScreen();
    virtual void showTitleScreen() {}
    virtual void cleanUpTitleScreen() {}
    virtual void showConnectionError(const String& error) {}
    virtual void playTapSound() {}

    // ---- mandatory notices, every second from the game loop ----
    void processMandatoryNotices();
    void processOneMandatoryNotice();
    virtual bool shouldProcessNextMandatoryNotice() { return true; }
    virtual Ref<XibDialogDeck> buildNoticeDialogDeck() { return {}; }
    virtual bool showMandatoryNotice(const Ref<Object>& notice, const Ref<XibDialogDeck>& deck) { return true; }

    // ---- UI layers, lowest priority first ----
    Q7UISceneLayer* uiSceneLayer() const { return uiSceneLayer_.get(); }
    const std::vector<Ref<Q7UISceneLayer>>& uiSceneLayers() const { return uiSceneLayers_; }
    Q7UISceneLayer* layerNamed(const String& name, int64_t priority);
    Q7UISceneLayer* createLayerNamed(const String& name, int64_t priority);
    // The touch goes to the layers from the highest priority down; the first that takes
    // it ends the walk.
    bool touchBeginAtPoint(const Point& point);
    bool touchMoveAtPoint(const Point& point);
    bool touchEndAtPoint(const Point& point);

protected:
    // A layer of the name at the priority; the game may hand out one made earlier.
    virtual Ref<Q7UISceneLayer> makeLayer(const String& name, int64_t priority);

    Ref<ViewControllerBase> currentViewController_;

private:
    bool offerTouch(bool (Q7UISceneLayer::*phase)(const Point&), const Point& point);

    Ref<TouchEatingView> containerView_;
    Ref<UIImageView> titleImage_;
    Ref<Q7UISceneLayer> uiSceneLayer_;
    std::vector<Ref<Q7UISceneLayer>> uiSceneLayers_;
    ObserverToken jumpToPageObserver_;
};
