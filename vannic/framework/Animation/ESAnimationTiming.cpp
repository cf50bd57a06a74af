#include "vannic/framework/Animation/ESAnimationTiming.h"
#include "vannic/framework/Animation/AnimUtils.h"

DEFINE_CLASS(ESAnimationTiming)

ESOutMsgDefRef FieldTraits<ESOutMsgDefRef>::fromValue(const Value& v, bool& accepted) {
    ModelObject* object = v.ptr<ModelObject>();
    if (object && object->isKindOfClassNamed("ESOutMsgDef")) {
        accepted = true;
        return ESOutMsgDefRef(Ref<ModelObject>(object));
    }
    accepted = v.isNilOrNull();
    return ESOutMsgDefRef();
}

void ESAnimationTiming::initWithTiming(const ESAnimationTiming& other) {
    animationFileName_ = other.animationFileName_;
    textureAtlasName_ = other.textureAtlasName_;
    numberOfPlays_ = other.numberOfPlays_;
    looping_ = other.looping_;
    randomStartingFrame_ = other.randomStartingFrame_;
    speedScale_ = other.speedScale_;
    localPosX_ = other.localPosX_;
    localPosY_ = other.localPosY_;
    localPosZ_ = other.localPosZ_;
    animationCompleteMsg_ = other.animationCompleteMsg_;
}

Ref<Object> ESAnimationTiming::clone() const {
    Ref<ESAnimationTiming> copy = make<ESAnimationTiming>();
    copy->initWithTiming(*this);
    return copy;
}

void registerAnimationClasses() {
    ModelObjectManager::instance().registerClass<ESAnimationTiming>();
    registerClass<AnimUtilsBase>();
    registerClass<AnimUtils>();
}
