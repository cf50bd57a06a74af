#include "vannic/framework/Scene/ParticleDecorator.h"

#include <algorithm>
#include <string>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Content/ContentContext.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Scene/ParticleEmittersBillboardPrimitive.h"
#include "vannic/framework/Scene/ParticleSchemeManager.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(ParticleDecorator)

namespace {

constexpr float kServerUnitsPerGridUnit = 120;
constexpr std::string_view kSizePattern = "%dx%d";

}  // namespace

ParticleDecorator::~ParticleDecorator() {
    if (particleBillboard_) particleBillboard_->ownerClear();
    removeEventParticles();
    removeStatusParticles();
}

void ParticleDecorator::initWithOwner(DriveStar* owner) {
    owner_ = owner;
    showingParticle_ = showingStatusParticle_ = useItemParticleOffset_ = true;
    callBack_ = dynamic_cast<ParticleDecoratorCallBack*>(owner);
    sceneLayerName_ = "main";
}

void ParticleDecorator::ownerClear() {
    owner_ = nullptr;
    callBack_ = nullptr;
}

String ParticleDecorator::resolvedSchemeName(const String& name) {
    if (ParticleSchemeManager::isParticle2File(name)) return name;
    return format("%@.sch", name);
}

Ref<ParticleEmittersBillboardPrimitive> ParticleDecorator::newBillboard() const {
    Ref<ParticleEmittersBillboardPrimitive> billboard = make<ParticleEmittersBillboardPrimitive>(owner_);
    if (callBack_) {
        if (const ItemBase* item = callBack_->item()) {
            billboard->setCachedBaseWidth(static_cast<float>(item->width()) / kServerUnitsPerGridUnit,
                                          static_cast<float>(item->height()) / kServerUnitsPerGridUnit);
            if (useItemParticleOffset_) {
                const Ref<Dictionary> view = item->itemView();
                billboard->setOffset(Vertex{view ? view->floatForKey("particleOffsetX") : 0.0f, 0,
                                            view ? view->floatForKey("particleOffsetZ") : 0.0f});
            }
        }
    }
    billboard->setLayer(layer_);
    billboard->setSceneLayerName(sceneLayerName_);
    billboard->setOverrideLayer(callBack_ ? callBack_->overrideLayer() : 0);
    return billboard;
}

// ---- main particle ----

ParticleEmittersBillboardPrimitive* ParticleDecorator::particleBillboard() {
    if (!particleBillboard_) {
        particleBillboard_ = newBillboard();
        particleBillboard_->setHidden(true);
        particleBillboard_->setLayer(layer_);
        particleBillboard_->setPriority(particlePriority_);
    }
    return particleBillboard_.get();
}

void ParticleDecorator::setParticleLayer(int32_t layer, int32_t priority) {
    layer_ = layer;
    particlePriority_ = priority;
    if (!particleBillboard_) return;
    particleBillboard_->setLayer(layer);
    particleBillboard_->setPriority(priority);
}

void ParticleDecorator::setParticleBillboard(const Ref<ParticleEmittersBillboardPrimitive>& billboard) {
    particleBillboard_ = billboard;
}

ParticleEmittersBillboardPrimitive* ParticleDecorator::showParticle(const String& given, int32_t cycles) {
    if (callBack_ && !callBack_->shouldShowParticle()) return particleBillboard_.get();
    String name = given;
    if (name.isEmpty() && callBack_) name = callBack_->particleScheme();
    if (!name.isEmpty()) {
        ParticleEmittersBillboardPrimitive* billboard = particleBillboard();
        billboard->setSchemeFile(resolvedSchemeName(name), cycles);
        billboard->setAllowParticleGeneration(showingParticle_);
        billboard->setHidden(false);
    } else if (particleBillboard_) {
        particleBillboard_->ownerClear();
        particleBillboard_ = nullptr;
    }
    showingParticle_ = !(particleBillboard_ && particleBillboard_->hidden());
    return particleBillboard_.get();
}

// ---- event particles ----

ParticleEmittersBillboardPrimitive* ParticleDecorator::showEventParticle(const String& name, const Vertex& position,
                                                                         int32_t layer, int32_t priority, bool horizontalFlip) {
    Ref<ParticleEmittersBillboardPrimitive> billboard;
    for (const auto& candidate : eventParticleBillboards_) {
        if (!candidate->isEnded()) continue;
        billboard = candidate;
        // The same scheme must play again.
        billboard->setSchemeFile(String());
        break;
    }
    if (!billboard) {
        billboard = newBillboard();
        eventParticleBillboards_.push_back(billboard);
    }
    if (layer != layer_) billboard->setLayer(layer);
    billboard->setPriority(priority);
    billboard->setPosition(position);
    billboard->setSchemeFile(resolvedSchemeName(name), 1);
    billboard->setHidden(false);
    billboard->setHorizontalFlip(horizontalFlip);
    return billboard.get();
}

// ---- status particles ----

ParticleEmittersBillboardPrimitive* ParticleDecorator::showStatusParticle(const String& name, bool waitOnEvent,
                                                                          const String& package) {
    if (name.isEmpty()) return nullptr;
    auto found = std::find_if(statusParticleBillboards_.begin(), statusParticleBillboards_.end(),
                              [&name](const auto& entry) { return entry.first == name; });
    Ref<ParticleEmittersBillboardPrimitive> billboard;
    if (found != statusParticleBillboards_.end()) {
        billboard = found->second;
    } else {
        billboard = newBillboard();
        billboard->setSchemeFile(resolvedSchemeName(name), package);
        billboard->setAllowParticleGeneration(showingParticle_ && showingStatusParticle_);
        statusParticleBillboards_.emplace_back(name, billboard);
    }
    billboard->setPriority(10);
    if (waitOnEvent)
        for (const auto& event : eventParticleBillboards_)
            if (!event->isEnded()) billboard->waitForParticle(event.get());
    billboard->setHidden(false);
    return billboard.get();
}

bool ParticleDecorator::isPlayingParticle(const String& eventName, int32_t size) const {
    GameContextBase* context = ContentContext::game();
    const Ref<Dictionary> data = context ? context->driveStarData() : nullptr;
    const Ref<Dictionary> table = data ? data->dictionaryForKey("eventParticles") : nullptr;
    if (!table || eventName.isNil()) return false;
    String event = eventName;
    // The size goes in as text: the name is never used as a format.
    if (event.hasSuffix(kSizePattern)) {
        const std::string number = std::to_string(size);
        event = String(std::string(event.view().substr(0, event.view().size() - kSizePattern.size())) + number + "x" + number);
    }
    const String scheme = table->stringForKey(event);
    if (scheme.isNil()) return false;
    const String resolved = resolvedSchemeName(scheme);
    return std::any_of(eventParticleBillboards_.begin(), eventParticleBillboards_.end(),
                       [&resolved](const auto& billboard) { return billboard->particleSchemeFile() == resolved; });
}

// ---- removing and hiding ----

void ParticleDecorator::removeEventParticles() {
    for (const auto& billboard : eventParticleBillboards_) billboard->ownerClear();
    eventParticleBillboards_.clear();
}

void ParticleDecorator::removeEventParticlesWithScheme(const String& name) {
    const String resolved = resolvedSchemeName(name);
    std::erase_if(eventParticleBillboards_, [&resolved](const Ref<ParticleEmittersBillboardPrimitive>& billboard) {
        if (billboard->particleSchemeFile() != resolved) return false;
        billboard->ownerClear();
        return true;
    });
}

void ParticleDecorator::removeStatusParticles() {
    for (const auto& entry : statusParticleBillboards_) entry.second->ownerClear();
    statusParticleBillboards_.clear();
}

void ParticleDecorator::removeStatusParticle(const String& name) {
    std::erase_if(statusParticleBillboards_, [&name](const auto& entry) {
        if (entry.first != name) return false;
        entry.second->ownerClear();
        return true;
    });
}

void ParticleDecorator::setEventParticlesHidden(bool hidden) {
    for (const auto& billboard : eventParticleBillboards_) billboard->setHidden(hidden);
}

void ParticleDecorator::setStatusParticlesHidden(bool hidden) {
    for (const auto& entry : statusParticleBillboards_) entry.second->setHidden(hidden);
}

void ParticleDecorator::updateParticles() {
    std::erase_if(eventParticleBillboards_, [](const Ref<ParticleEmittersBillboardPrimitive>& billboard) {
        if (!billboard->isEnded()) return false;
        billboard->ownerClear();
        return true;
    });
}

// ---- stopping and resuming ----

void ParticleDecorator::killParticles() {
    if (!showingParticle_) return;
    showingParticle_ = false;
    if (particleBillboard_) particleBillboard_->setAllowParticleGeneration(false);
    for (const auto& entry : statusParticleBillboards_) entry.second->setAllowParticleGeneration(false);
}

void ParticleDecorator::reviveParticles() {
    if (showingParticle_) return;
    showingParticle_ = true;
    if (particleBillboard_) particleBillboard_->setAllowParticleGeneration(true);
    for (const auto& entry : statusParticleBillboards_) entry.second->setAllowParticleGeneration(showingStatusParticle_);
}

void ParticleDecorator::killStatusParticles() {
    if (!showingStatusParticle_) return;
    showingStatusParticle_ = false;
    for (const auto& entry : statusParticleBillboards_) entry.second->setAllowParticleGeneration(false);
}

void ParticleDecorator::reviveStatusParticles() {
    if (showingStatusParticle_) return;
    showingStatusParticle_ = true;
    for (const auto& entry : statusParticleBillboards_) entry.second->setAllowParticleGeneration(showingParticle_);
}

void ParticleDecorator::setOverrideLayer(int32_t layer) {
    if (particleBillboard_) particleBillboard_->setOverrideLayer(layer);
    for (const auto& entry : statusParticleBillboards_) entry.second->setOverrideLayer(layer);
    for (const auto& billboard : eventParticleBillboards_) billboard->setOverrideLayer(layer);
}

int32_t ParticleDecorator::billboardList(std::span<Primitive*> list, int32_t count) const {
    const auto append = [&](Primitive* primitive) {
        if (count >= 0 && static_cast<size_t>(count) < list.size()) list[static_cast<size_t>(count++)] = primitive;
    };
    if (particleBillboard_) append(particleBillboard_.get());
    for (const auto& billboard : eventParticleBillboards_) append(billboard.get());
    for (const auto& entry : statusParticleBillboards_) append(entry.second.get());
    return count;
}
