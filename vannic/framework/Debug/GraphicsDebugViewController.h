#pragma once
// The hub of graphics debug mode, opened by a two-finger swipe on the game view: a toolbar
// row with the camera, billboard and dialog debug screens, the font-style list, the game
// button and Return, which goes back to the page that was showing when the mode was entered.
// The game shows and plays under it. Reached as "GraphicsDebugViewController". Main thread only.

#include "base/platform/ui/UIButton.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"

// Receives the game button's press with the page the hub returns to.
class GraphicsDebugViewControllerDelegate {
public:
    virtual ~GraphicsDebugViewControllerDelegate() = default;
    virtual void gameButtonPressed(const String& pageName) = 0;
};

#define GRAPHICS_DEBUG_VIEW_CONTROLLER_FIELDS(F)               \
    F(Ref<UIButton>, cameraDebugButton, setCameraDebugButton)       \
    F(Ref<UIButton>, billboardDebugButton, setBillboardDebugButton) \
    F(Ref<UIButton>, dialogDebugButton, setDialogDebugButton)       \
    F(Ref<UIButton>, returnButton, setReturnButton)                 \
    F(Ref<UIButton>, gameButton, setGameButton)                     \
    F(Ref<Object>, delegate, setDelegate)

class GraphicsDebugViewController : public VannicViewController {
    DECLARE_MODEL(GraphicsDebugViewController, VannicViewController, GRAPHICS_DEBUG_VIEW_CONTROLLER_FIELDS)
public:
    static constexpr const char* kPageName = "GraphicsDebugViewController";
    static constexpr const char* kCameraPageName = "CameraDebugViewController";
    static constexpr const char* kBillboardPageName = "BillboardDebugViewController";
    static constexpr const char* kDialogPageName = "DialogDebugViewController";
    // Where Return goes when no page was recorded on entry.
    static constexpr const char* kGamePageName = "GameViewController";

    GraphicsDebugViewController();
    bool eatTouches() const override { return false; }
    bool shouldAutorotate() override { return false; }

    void didJumpIntoPage() override;
    // Leaving for anything but the camera and billboard screens ends the mode.
    void didJumpOutOfPage() override;

    void cameraDebugButtonPressed();
    void billboardDebugButtonPressed();
    // The dialog screen gets the list's names in case-insensitive order.
    void dialogDebugButtonPressed();
    void fontStylePressed(Object* sender);
    void gameButtonPressed();
    void returnButtonPressed();

    // The names ordered as the dialog screen lists them.
    static Ref<Array> sortedNames(const Array& names);

private:
    // Gives the page this hub's return page and shows it.
    void openDebugPage(const char* pageName);
};
