#pragma once
// A touch component: a rectangle facing the camera of a scene layer, centred at a scene
// point, that sends a configured message for each touch phase falling inside it and
// another for each falling outside. Its system tests the queued touches once a frame and
// takes a touch inside a consuming rectangle out of the queue for the systems after it.

#include "vannic/framework/EntityComponent/ESComponent.h"
#include "vannic/framework/EntityComponent/ESSystem.h"

#define ES_TOUCH_COMPONENT_FIELDS(F)                                         \
    F(bool, consumesTouch, setConsumesTouch)                                 \
    F(float, x, setX)                                                        \
    F(float, y, setY)                                                        \
    F(float, z, setZ)                                                        \
    F(float, width, setWidth)                                                \
    F(float, height, setHeight)                                              \
    F(String, sceneLayerName, setSceneLayerName)                             \
    F(Ref<ESOutMsgDef>, touchPhaseBeganInsideMsg, setTouchPhaseBeganInsideMsg) \
    F(Ref<ESOutMsgDef>, touchPhaseMovedInsideMsg, setTouchPhaseMovedInsideMsg) \
    F(Ref<ESOutMsgDef>, touchPhaseStationaryInsideMsg, setTouchPhaseStationaryInsideMsg) \
    F(Ref<ESOutMsgDef>, touchPhaseEndedInsideMsg, setTouchPhaseEndedInsideMsg) \
    F(Ref<ESOutMsgDef>, touchPhaseCancelledInsideMsg, setTouchPhaseCancelledInsideMsg) \
    F(Ref<ESOutMsgDef>, touchPhaseBeganOutsideMsg, setTouchPhaseBeganOutsideMsg) \
    F(Ref<ESOutMsgDef>, touchPhaseMovedOutsideMsg, setTouchPhaseMovedOutsideMsg) \
    F(Ref<ESOutMsgDef>, touchPhaseStationaryOutsideMsg, setTouchPhaseStationaryOutsideMsg) \
    F(Ref<ESOutMsgDef>, touchPhaseEndedOutsideMsg, setTouchPhaseEndedOutsideMsg) \
    F(Ref<ESOutMsgDef>, touchPhaseCancelledOutsideMsg, setTouchPhaseCancelledOutsideMsg)

class ESTouchComponent : public ESComponent {
    DECLARE_MODEL(ESTouchComponent, ESComponent, ES_TOUCH_COMPONENT_FIELDS)
public:
    ESTouchComponent() { sceneLayerName_ = "main"; }
    ESSystem& system() const override;
};

class ESTouchSystem : public ESSystem {
    DECLARE_CLASS(ESTouchSystem, ESSystem)
    DECLARE_SINGLETON(ESTouchSystem)
public:
    ESTouchSystem() = default;
    ESSystem& classInstance() const override { return ESTouchSystem::instance(); }

    // The rectangle tests; the components get no frame of their own.
    void updateWithTimeElapsed(double seconds) override;
    // Nil for a phase outside 0 to 4.
    static ESOutMsgDef* msgForPhase(const ESTouchComponent& component, int64_t phase, bool inside);
    // Whether the touch's picking line meets the component's rectangle, and how far along.
    static bool hitTest(const ESTouchComponent& component, const ESTouch& touch, float& distance);
    // Whether an active touch component that consumes touches holds the touch: the scene
    // takes it, so the board under the scene must not have it. Asked as the touch arrives,
    // before the board's input of the frame is handed out.
    bool takesTouch(const ESTouch& touch) const;
};
