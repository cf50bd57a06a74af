#pragma once
// A component: behaviour attached to an entity and driven each frame by its system while
// active. Components never call each other; they exchange messages through their entity.
// Scene files name the class in "type" and set "name", "enabled" and "tappable".

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/PAL/ModelObject.h"
#include "vannic/framework/EntityComponent/ESMessage.h"
#include "vannic/framework/EntityComponent/ESTouch.h"

class ESEntity;
class ESSystem;

// One live object of a scene (an entity, a component, a script's interpreter) while it
// lives: the ceiling on what scripts make counts these, whoever made them.
class ESObjectCount {
public:
    ESObjectCount() { ++live_; }
    ESObjectCount(const ESObjectCount&) : ESObjectCount() {}
    ESObjectCount& operator=(const ESObjectCount&) { return *this; }
    ~ESObjectCount() { --live_; }
    static size_t live() { return live_; }

private:
    static inline std::atomic<size_t> live_{0};
};

#define ES_COMPONENT_FIELDS(F)                \
    F(bool, enabled, setEnabled, custom)      \
    F(bool, tappable, setTappable)            \
    F(String, name, setName, custom)

class ESComponent : public ModelObject {
    DECLARE_MODEL(ESComponent, ModelObject, ES_COMPONENT_FIELDS)
public:
    ESComponent();
    ~ESComponent() override;

    // The system that drives this class of component: the base system for the base.
    virtual ESSystem& system() const;

    bool active() const { return active_; }
    // Refused (without report) for a disabled component, or one whose entity is not active.
    virtual void setActive(bool active);
    bool hasStarted() const { return hasStarted_; }
    bool acceptsDragEvent() const { return acceptsDragEvent_; }

    // The owning entity (kept after removal from it, dropped when that entity goes).
    Ref<ESEntity> parent() const;
    // A previous parent first removes the component.
    void setParent(ESEntity* parent);
    // The entity whose component list holds this component; for the systems' loops.
    ESEntity* owner() const { return owner_; }

    // Once per life: outgoing messages get this sender, incoming ones are listened for,
    // then start.
    void runStart();
    void recursivelyProcessMessagesInNode(const Value& node);
    void listenForMessage(ESMessage& message);
    const std::vector<uint64_t>& listenedMessages() const { return listenedMessages_; }

    // ---- hooks ----
    virtual void start() {}
    virtual void updateWithTimeElapsed(double seconds) {}
    virtual void fixedUpdateWithTimeElapsed(double step) {}
    virtual void finalUpdate() {}
    virtual void onMessage(ESMessage& message) {}
    virtual void onDestroy() {}
    virtual void onTouchDown(int32_t x, int32_t y) {}
    virtual void onTouchUp(int32_t x, int32_t y) {}
    virtual void onTouchDragged(int32_t x, int32_t y) {}
    virtual void onTouchCancelled(int32_t x, int32_t y) {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    virtual Ref<ESTouchResponse> touchResponse(const ESTouch& touch) { return {}; }
    // By phase to the touch hooks.
    virtual void handleTouch(const ESTouch& touch);
    virtual bool consumesTouches() const { return true; }

private:
    friend class ESEntity;
    friend class ESSystem;
    void walk(const Value& node, int depth);

    std::vector<uint64_t> listenedMessages_;
    WeakRef<ESEntity> parent_;
    ESEntity* owner_ = nullptr;  // set while the owner's list holds this component
    ESSystem* registeredWith_ = nullptr;  // cleared by the system when it goes first
    bool hasStarted_ = false;
    bool active_ = false;
    bool acceptsDragEvent_ = false;
    ESObjectCount counted_;
};
