#pragma once
// How an entity plays one motion animation: file and atlas, plays, looping, random start,
// speed, local offset while in force, and the message the entity gets when it completes.
// Scene files carry it as JSON ("type": "ESAnimationTiming").

#include "base/PAL/ModelObject.h"

// The message class belongs to the entity system, which builds on this library: the field
// holds it as a model object and names its class, "ESOutMsgDef", so the JSON parser makes
// the right object; by key it takes only objects of that class.
struct ESOutMsgDefRef : Ref<ModelObject> {
    using Ref<ModelObject>::Ref;
    ESOutMsgDefRef() = default;
    ESOutMsgDefRef(const Ref<ModelObject>& r) : Ref<ModelObject>(r) {}
};

template <>
struct FieldTraits<ESOutMsgDefRef> {
    static constexpr uint32_t kind = FieldKind::Object;
    static std::string encoding() { return objectEncoding("ESOutMsgDef"); }
    static ESOutMsgDefRef fromValue(const Value& v, bool& accepted);
    static Value toValue(const Ref<ModelObject>& r) { return Value(r); }
};

#define ES_ANIMATION_TIMING_FIELDS(F)                         \
    F(String, animationFileName, setAnimationFileName)        \
    F(String, textureAtlasName, setTextureAtlasName)          \
    F(int32_t, numberOfPlays, setNumberOfPlays)               \
    F(bool, looping, setLooping)                              \
    F(bool, randomStartingFrame, setRandomStartingFrame)      \
    F(float, speedScale, setSpeedScale)                       \
    F(float, localPosX, setLocalPosX)                         \
    F(float, localPosY, setLocalPosY)                         \
    F(float, localPosZ, setLocalPosZ)                         \
    F(ESOutMsgDefRef, animationCompleteMsg, setAnimationCompleteMsg)

class ESAnimationTiming : public ModelObject {
    DECLARE_MODEL(ESAnimationTiming, ModelObject, ES_ANIMATION_TIMING_FIELDS)
public:
    ESAnimationTiming() { speedScale_ = 1.0f; }
    // Every field of the other record; the names and the message are shared, not copied.
    void initWithTiming(const ESAnimationTiming& other);
    Ref<Object> clone() const override;
};

// The animation library's model classes.
void registerAnimationClasses();
