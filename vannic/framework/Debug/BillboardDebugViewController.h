#pragma once
// The billboard page of graphics debug mode: a touch on the running scene selects the
// billboard under it, whose position, offset and size the page reads out. The sliders move
// a magenta copy of it (the placeholder) standing in the same layer; releasing a slider, or
// Reset, writes the placeholder's values to the billboard. Reached as
// "BillboardDebugViewController". Main thread only.
//
// The page does not keep the selected billboard alive: a billboard that is released, or
// taken out of its layer, while the page shows is dropped with its placeholder. The
// placeholder's owner, the selected billboard's, is held while the placeholder stands.

#include <cstdint>

#include "base/PAL/ColorF.h"
#include "base/PAL/VertexMath.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UIScrollView.h"
#include "base/platform/ui/UISlider.h"
#include "vannic/framework/Debug/GraphicsDebugManager.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"

class BillboardPrimitive;
class DriveStar;

#define BILLBOARD_DEBUG_VIEW_CONTROLLER_FIELDS(F)                        \
    F(Ref<UIButton>, returnButton, setReturnButton)                      \
    F(Ref<UIScrollView>, displayScrollView, setDisplayScrollView)        \
    F(Ref<UILabel>, positionInfo, setPositionInfo)                       \
    F(Ref<UILabel>, offsetInfo, setOffsetInfo)                           \
    F(Ref<UILabel>, sizeInfo, setSizeInfo)                               \
    F(Ref<UIButton>, positionButton, setPositionButton)                  \
    F(Ref<UIButton>, offsetButton, setOffsetButton)                      \
    F(Ref<UIButton>, sizeButton, setSizeButton)                          \
    F(Ref<UILabel>, selectionLabel, setSelectionLabel)                   \
    F(Ref<UIScrollView>, controlScrollView, setControlScrollView)        \
    F(Ref<UISlider>, slider0, setSlider0)                                \
    F(Ref<UISlider>, slider1, setSlider1)                                \
    F(Ref<UISlider>, slider2, setSlider2)                                \
    F(Ref<UILabel>, sliderLabel0, setSliderLabel0)                       \
    F(Ref<UILabel>, sliderLabel1, setSliderLabel1)                       \
    F(Ref<UILabel>, sliderLabel2, setSliderLabel2)                       \
    F(Ref<UILabel>, sliderValue0, setSliderValue0)                       \
    F(Ref<UILabel>, sliderValue1, setSliderValue1)                       \
    F(Ref<UILabel>, sliderValue2, setSliderValue2)                       \
    F(Ref<UIButton>, okButton, setOkButton)                              \
    F(Ref<UIButton>, resetButton, setResetButton)

class BillboardDebugViewController : public VannicViewController, public BillboardDebugSelectionDelegate {
    DECLARE_MODEL(BillboardDebugViewController, VannicViewController, BILLBOARD_DEBUG_VIEW_CONTROLLER_FIELDS)
public:
    static constexpr const char* kPageName = "BillboardDebugViewController";
    // What a slider edits.
    enum SliderMode : int32_t { kPosition = 0, kOffset = 1, kSize = 2 };
    // The placeholder's look: magenta at 80 % on a draw layer above the board's.
    static constexpr int32_t kPlaceholderDrawLayer = 1200;
    static constexpr ColorF kPlaceholderColor{1, 0, 1, 0.8f};
    static constexpr double kRefreshSeconds = 0.2;

    BillboardDebugViewController();
    ~BillboardDebugViewController() override;
    unsigned long supportedInterfaceOrientations() override { return OrientationMaskPortrait; }

    void didJumpIntoPage() override;
    void didJumpOutOfPage() override;
    void setupLayout();

    void billboardSelected(BillboardPrimitive* billboard) override;
    void setDisplayWithItemSelected(bool selected);
    void updateDisplay();

    void positionInfoPressed();
    void offsetInfoPressed();
    void sizeInfoPressed();
    void slider0Changed();
    void slider1Changed();
    void slider2Changed();
    void pauseUpdating();
    void resumeUpdating();
    void commitChange();
    void okButtonPressed();
    void resetButtonPressed();
    void hidePropertyChangePanel();
    void returnButtonPressed();
    // Widens or narrows a slider's range around the value when asked, then sets the value.
    static void setSlider(UISlider& slider, float value, bool resize);

    // While the change panel is hidden, touches select billboards.
    void handleTouchesBegan(const TouchSet& touches, UIEvent* event) override;

    // nil when nothing is selected or the selection is gone.
    Ref<BillboardPrimitive> selectedBP() const;
    BillboardPrimitive* placeholderBP() const { return placeholderBP_.get(); }
    int32_t sliderMode(int index) const { return sliderModes_[index]; }
    bool updateControllPanel() const { return updateControllPanel_; }

private:
    // The selection, or nothing after dropping one that was released or left its layer.
    Ref<BillboardPrimitive> liveSelection();
    void clearSelection();
    void openRow(SliderMode mode);
    void sliderChanged(int index);
    UISlider* slider(int index) const;
    UILabel* sliderLabel(int index) const;
    UILabel* sliderValue(int index) const;
    void stopTimer();

    WeakRef<BillboardPrimitive> selectedBP_;
    Ref<BillboardPrimitive> placeholderBP_;
    Ref<DriveStar> placeholderOwner_;
    int32_t sliderModes_[3] = {kPosition, kPosition, kPosition};
    bool updateControllPanel_ = false;
    Vertex originalLocalPosition_;
    Vertex originalOffset_;
    Vertex offsetToOffset_;
    Size originalSize_;
    Ref<Timer> updateDisplayTimer_;
};
