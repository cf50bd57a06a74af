#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"
#include "vannic/lumora/Items/CreatureItem.h"

void CreatureCitizen::removeWhileTwoRemain(Dictionary& animations, const std::function<bool(const String&)>& removes) {
    Ref<Array> names = animations.allKeys();
    for (const Value& name : *names) {
        if (animations.count() < 2) return;
        if (const String* text = name.stringPtr(); text && removes(*text)) animations.removeObjectForKey(name);
    }
}

String CreatureCitizen::animationBaseName() const {
    const String base = CitizenBase::animationBaseName();
    return base.isNil() ? base : format("%@_%d", base, currentStage());
}

Ref<Dictionary> CreatureCitizen::animationTimings() const {
    Ref<ItemBase> kind = item();
    const Dictionary* stages = kind ? kind->animationTimings().ptr<Dictionary>() : nullptr;
    return stages ? stages->dictionaryForKey(format("stage%d", currentStage())) : Ref<Dictionary>();
}

Ref<Dictionary> CreatureCitizen::animationTiming(const String& name) const {
    Ref<Dictionary> timings = animationTimings();
    return timings && !name.isNil() ? timings->dictionaryForKey(name) : Ref<Dictionary>();
}

String CreatureCitizen::animationFollowingTransitionAnimation(const String& name) {
    return name.length() > 2 ? String(name.str().substr(2)) : String("");
}

String CreatureCitizen::mainAnimation(const String& name) {
    return isPrimaryAnimation(name) ? name : animationFollowingTransitionAnimation(name);
}

int32_t CreatureCitizen::probabilityWeightForAnimation(const String& name, const Dictionary* timings) {
    Ref<Dictionary> timing = timings ? timings->dictionaryForKey(mainAnimation(name)) : Ref<Dictionary>();
    return timing ? timing->intForKey("probabilityWeight") : 0;
}

int32_t CreatureCitizen::probabilityWeightForAnimation(const String& name) const {
    return probabilityWeightForAnimation(name, animationTimings().get());
}

bool CreatureCitizen::canWalk() const {
    Ref<Dictionary> timings = animationTimings();
    return timings && timings->containsKey("a3");
}

bool CreatureCitizen::canSwim() const {
    Ref<Dictionary> timings = animationTimings();
    return timings && timings->containsKey("b3");
}

void CreatureCitizen::update() {
    Ref<CreatureItem> kind = cast<CreatureItem>(item());
    Ref<Dictionary> info = kind ? kind->creatureField("info").as<Dictionary>() : Ref<Dictionary>();
    Ref<Dictionary> stage = info ? info->dictionaryForKey(format("stage%d", currentStage())) : Ref<Dictionary>();
    if (stage) {
        float scale = stage->floatForKey("scale");
        const float increment = stage->floatForKey("scaleIncreRate");
        if (increment != 0) scale *= 1 + increment * static_cast<float>((level() - 1) % 3);
        setScale(scale);
    } else {
        setScale(items_detail::appConstant("defaultAnimationScale").floatValue());
    }
    setPriority(20);
}

void CreatureCitizen::updateAnimationTimings() {
    if (!availableNextAnimationTimings_) availableNextAnimationTimings_ = Dictionary::mutableDictionary();
    availableNextAnimationTimings_->removeAllObjects();
    availableNextAnimationTimings_->addEntriesFromDictionary(animationTimings().get());
    if (!AppDelegateBase::isHighEndDevice()) {
        Ref<Array> listed = items_detail::appConstant("lowerEndDeviceAnimations").as<Array>();
        removeWhileTwoRemain(*availableNextAnimationTimings_,
                             [&](const String& name) { return !listed || !listed->containsObject(Value(name)); });
    }
    Ref<CreatureCell> at = cell();
    Ref<ItemBase> building = at ? at->item() : Ref<ItemBase>();
    Ref<Array> paths = building && building->info() ? building->info()->arrayForKey("paths") : Ref<Array>();
    Ref<Dictionary> path = paths && graphicsPathIndex_ >= 0 && static_cast<size_t>(graphicsPathIndex_) < paths->count()
                               ? (*paths)[static_cast<size_t>(graphicsPathIndex_)].as<Dictionary>()
                               : Ref<Dictionary>();
    const bool water = path && path->intForKey("water") >= 1;
    removeWhileTwoRemain(*availableNextAnimationTimings_,
                         [&](const String& name) { return water ? isLandAnimation(name) : isSwimmingAnimation(name); });
}

Ref<Dictionary> CreatureCitizen::nextPossibleAnimations() const {
    Ref<Dictionary> next = Dictionary::mutableDictionary();
    if (!availableNextAnimationTimings_ || availableNextAnimationTimings_->isEmpty()) return next;
    const String current = animation().isNil() ? String("") : animation();
    if (isPrimaryAnimation(current)) {
        for (const Dictionary::Entry& entry : *availableNextAnimationTimings_)
            if (const String* name = entry.key.stringPtr(); name && name->hasPrefix(current.view())) next->setObject(entry.value, entry.key);
    } else {
        const String follows = animationFollowingTransitionAnimation(current);
        if (Value timing = availableNextAnimationTimings_->objectForKey(follows); !timing.isNilOrNull()) next->setObject(timing, Value(follows));
    }
    for (const auto& [from, back] : {std::pair{"a2", "a1"}, std::pair{"b2", "b1"}})
        if (current.view() == from)
            if (Value timing = availableNextAnimationTimings_->objectForKey(back); !timing.isNilOrNull()) next->setObject(timing, Value(back));
    return next;
}
