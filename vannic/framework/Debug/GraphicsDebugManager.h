#pragma once
// Graphics debug mode's switchboard: a two-finger swipe to the right on the game view opens
// the debug hub, the billboard debug screen turns touch-downs into billboard selections, and
// the dialog debug screen's names come from "DialogDebugList.txt". The input handlers ask it
// on every touch through the game controller's services. The mode can be entered only with
// the debug tools' gate open and the setting C_ENABLE_GRAPHICS_DEBUG on. Main thread only.

#include <string_view>
#include <vector>

#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/GameController/RawTouch.h"

class BillboardPrimitive;
class SceneLayer;

// Told of the billboard a touch selected.
class BillboardDebugSelectionDelegate {
public:
    virtual ~BillboardDebugSelectionDelegate() = default;
    virtual void billboardSelected(BillboardPrimitive* billboard) = 0;
};

class GraphicsDebugManager : public Object {
    DECLARE_CLASS(GraphicsDebugManager, Object)
    DECLARE_SINGLETON(GraphicsDebugManager)
public:
    static constexpr const char* kMissingListText = "Need /Resources/DialogDebugList.txt";
    // Each finger must move further right than this in one move event.
    static constexpr double kSwipeDistance = 20;

    GraphicsDebugManager() = default;

    // The debug tools' gate and the graphics debug setting.
    bool graphicsDebugEnabled() const;
    bool inDebugView() const { return inDebugView_; }
    void setInDebugView(bool in) { inDebugView_ = in; }
    bool debugBillboardSelection() const { return debugBillboardSelection_; }
    void setDebugBillboardSelection(bool on) { debugBillboardSelection_ = on; }
    // Held weakly: a screen that is gone is never told. It must answer
    // BillboardDebugSelectionDelegate.
    Ref<Object> billboardSelectionDelegate() const { return billboardSelectionDelegate_.lock(); }
    void setBillboardSelectionDelegate(Object* delegate) { billboardSelectionDelegate_ = WeakRef<Object>(delegate); }

    // Two fingers of one move event, each further right than at the previous move, open the hub.
    void testShouldEnterDebugMode(const std::vector<RawTouch>& touches, const Point& lastTouch1, const Point& lastTouch2);
    // Records the page showing on the hub and opens the hub.
    void enterDebugView();
    // The billboard under the point (oriented screen points), searched from the layer of the
    // highest scene priority down, goes to the delegate.
    void handleTouchDownAtPoint(const Point& point);
    // The visible billboard under the point that the layer drew last (the one on top), or of
    // those not drawn apart, the one nearest the end of the layer's list.
    static Ref<BillboardPrimitive> checkSelectInLayer(SceneLayer& layer, const Point& point);

    // The lines of "DialogDebugList.txt", kept once read; a one-line notice while it cannot be read.
    Ref<Array> dialogDebugList();
    // The text after a UTF-8 byte-order mark split at each line feed, empty pieces and
    // carriage returns kept.
    static Ref<Array> namesFromText(std::string_view text);

private:
    bool inDebugView_ = false;
    bool debugBillboardSelection_ = false;
    WeakRef<Object> billboardSelectionDelegate_;
    Ref<Array> dialogDebugList_;
};
