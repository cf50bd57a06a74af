#pragma once
// The camera page of the graphics debug mode: a developer picks a scene layer, reads its
// camera and tries other settings live, on the layer's own camera or on one of three
// stand-by cameras (3D, 2D, isometric) that replace it while the page is used. Return and
// Original put the layer's own camera back. Reached as "CameraDebugViewController".
// Main thread only.

#include <cstdint>
#include <span>
#include <vector>

#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UIPickerView.h"
#include "base/platform/ui/UIScrollView.h"
#include "base/platform/ui/UISlider.h"
#include "base/platform/ui/UISwitch.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/SceneLayer.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"

#define CAMERA_DEBUG_VIEW_CONTROLLER_FIELDS(F)                         \
    F(Ref<UIButton>, returnButton, setReturnButton)                    \
    F(Ref<UIButton>, originalButton, setOriginalButton)                \
    F(Ref<UIButton>, camera2DButton, setCamera2DButton)                \
    F(Ref<UIButton>, camera3DButton, setCamera3DButton)                \
    F(Ref<UIButton>, cameraIsoButton, setCameraIsoButton)              \
    F(Ref<UIScrollView>, displayScrollView, setDisplayScrollView)      \
    F(Ref<UILabel>, layerName, setLayerName)                           \
    F(Ref<UILabel>, typeInfo, setTypeInfo)                             \
    F(Ref<UILabel>, positionInfo, setPositionInfo)                     \
    F(Ref<UILabel>, targetInfo, setTargetInfo)                         \
    F(Ref<UILabel>, zoomInfo, setZoomInfo)                             \
    F(Ref<UILabel>, planeInfo, setPlaneInfo)                           \
    F(Ref<UILabel>, slopeInfo, setSlopeInfo)                           \
    F(Ref<UILabel>, boundInfo, setBoundInfo)                           \
    F(Ref<UILabel>, isoAngleInfo, setIsoAngleInfo)                     \
    F(Ref<UILabel>, is3dInfo, setIs3dInfo)                             \
    F(Ref<UILabel>, boundsByZoomInfo, setBoundsByZoomInfo)             \
    F(Ref<UIButton>, layerButton, setLayerButton)                      \
    F(Ref<UIButton>, positionButton, setPositionButton)                \
    F(Ref<UIButton>, targetButton, setTargetButton)                    \
    F(Ref<UIButton>, zoomButton, setZoomButton)                        \
    F(Ref<UIButton>, planeButton, setPlaneButton)                      \
    F(Ref<UIButton>, slopeButton, setSlopeButton)                      \
    F(Ref<UIButton>, boundButton, setBoundButton)                      \
    F(Ref<UIButton>, isoAngleButton, setIsoAngleButton)                \
    F(Ref<UIButton>, is3dButton, setIs3dButton)                        \
    F(Ref<UIButton>, boundsByZoomButton, setBoundsByZoomButton)        \
    F(Ref<UIScrollView>, controlScrollView, setControlScrollView)      \
    F(Ref<UIPickerView>, layerPicker, setLayerPicker)                  \
    F(Ref<UISlider>, slider0, setSlider0)                              \
    F(Ref<UISlider>, slider1, setSlider1)                              \
    F(Ref<UISlider>, slider2, setSlider2)                              \
    F(Ref<UISlider>, slider3, setSlider3)                              \
    F(Ref<UILabel>, sliderLabel0, setSliderLabel0)                     \
    F(Ref<UILabel>, sliderLabel1, setSliderLabel1)                     \
    F(Ref<UILabel>, sliderLabel2, setSliderLabel2)                     \
    F(Ref<UILabel>, sliderLabel3, setSliderLabel3)                     \
    F(Ref<UILabel>, sliderValue0, setSliderValue0)                     \
    F(Ref<UILabel>, sliderValue1, setSliderValue1)                     \
    F(Ref<UILabel>, sliderValue2, setSliderValue2)                     \
    F(Ref<UILabel>, sliderValue3, setSliderValue3)                     \
    F(Ref<UISwitch>, boolSwitch, setBoolSwitch)                        \
    F(Ref<UIButton>, okButton, setOkButton)

class CameraDebugViewController : public VannicViewController, public UIPickerViewDataSource, public UIPickerViewDelegate {
    DECLARE_MODEL(CameraDebugViewController, VannicViewController, CAMERA_DEBUG_VIEW_CONTROLLER_FIELDS)
public:
    static constexpr const char* kPageName = "CameraDebugViewController";
    static constexpr double kRefreshSeconds = 0.2;
    static constexpr int kSliderCount = 4;

    CameraDebugViewController();
    ~CameraDebugViewController() override;
    bool isFullScreen() const override { return true; }
    bool shouldAutorotate() override { return false; }

    // "Camera3D", "Camera2D" or "CameraIsometric"; nothing for another type.
    static const char* typeName(int32_t cameraType);

    void didJumpIntoPage() override;
    void didJumpOutOfPage() override;
    void setLayout();
    void updateDisplay();
    void setPropertyEditable(bool editable);
    void disableExceptLabel(UILabel* label);
    void hidePropertyChangePanel();

    // ---- actions ----
    void layerNamePressed();
    void positionInfoPressed();
    void targetInfoPressed();
    void zoomInfoPressed();
    void planeInfoPressed();
    void slopeInfoPressed();
    void boundInfoPressed();
    void isoAngleInfoPressed();
    void is3dInfoPressed();
    void boundsByZoomInfoPressed();
    void slider0Changed();
    void slider1Changed();
    void slider2Changed();
    void slider3Changed();
    void switchChanged();
    void okButtonPressed();
    void originalButtonPressed();
    void camera2DButtonPressed();
    void camera3DButtonPressed();
    void cameraIsoButtonPressed();
    void pauseUpdating();
    void resumeUpdating();
    void returnButtonPressed();

    // ---- the layer picker ----
    long pickerViewNumberOfRowsInComponent(UIPickerView& picker, long component) override;
    String pickerViewTitleForRow(UIPickerView& picker, long row, long component) override;
    void pickerViewDidSelectRow(UIPickerView& picker, long row, long component) override;

    SceneLayer* currentLayer() const { return currentLayer_.lock().get(); }
    const String& currentLayerName() const { return currentLayerName_; }
    const std::vector<String>& layerKeys() const { return layerKeys_; }
    VannicCameraBase* originalCamera() const { return originalCamera_.get(); }
    VannicCameraBase* currentCamera() const { return currentCamera_.lock().get(); }
    Camera* own2DCamera() const { return own2DCamera_.get(); }
    bool updating() const { return updateDisplayTimer_ && updateDisplayTimer_->isValid(); }

    // What one control edits on the camera, and how its range follows the value.
    struct SliderBinding;
    struct SwitchBinding;
    // One row of the read-outs: its label, its button and what its panel edits.
    struct Row;

private:
    static std::span<const Row> rows();
    void openRow(const Row& row);
    void sliderChanged(int index);
    void useStandbyCamera(Ref<Camera>& slot, int32_t cameraType);
    void refreshSlider(int index);
    void refreshSwitch();
    UISlider* slider(int index) const;
    UILabel* sliderLabel(int index) const;
    UILabel* sliderValue(int index) const;
    // The layers of the scene as they stand; a layer gone since entry is skipped.
    SceneLayer* existingLayer(const String& name) const;

    // The layer is the scene's and may go while the page shows; the current camera is
    // always one of the cameras held below.
    WeakRef<SceneLayer> currentLayer_;
    String currentLayerName_;
    std::vector<String> layerKeys_;
    std::vector<bool> layersHidden_;
    Ref<VannicCameraBase> originalCamera_;
    WeakRef<VannicCameraBase> currentCamera_;
    Ref<Camera> own2DCamera_, own3DCamera_, ownIsoCamera_;
    // What each slider and the switch edit, as the row that opened them says; nil for none.
    const SliderBinding* sliderBindings_[kSliderCount] = {};
    const SwitchBinding* switchBinding_ = nullptr;
    Ref<Timer> updateDisplayTimer_;
};
