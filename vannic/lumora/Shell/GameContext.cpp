#include "vannic/lumora/Shell/GameContext.h"

#include "base/PAL/AppConstants.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Scene/ParticleSchemeManager.h"
#include "vannic/framework/Shell/GameContextServices.h"

BEGIN_METHODS(GameContext)
METHOD("setUpParticleSystem", &GameContext::setUpParticleSystem)
END_METHODS

// Saved notices arrive in pieces between log-ins: entries merge into the held ones, and
// only a log-in answer replaces them.
void GameContext::setSavedNotices(const Mutable<Dictionary>& notices) {
    if (notices && notices == savedNotices_) return;
    if (!savedNotices_ || GameContextServices::instance().lastCalledApiMethod() == "login") {
        savedNotices_ = notices;
    } else if (notices) {
        if (!savedNotices_->isMutable()) savedNotices_ = savedNotices_->mutableCopy();
        savedNotices_->addEntriesFromDictionary(notices.get());
    }
}

void GameContext::setUpParticleSystem() {
    const Ref<Dictionary> schemes = particleSystemSchemes();
    if (!schemes) return;
    ParticleSchemeManager& manager = ParticleSchemeManager::instance();
    for (const Dictionary::Entry& entry : *schemes)
        if (Ref<Array> records = entry.value.as<Array>()) manager.addLagacySchemes(records.get(), entry.key.string());
}

const AppConstants* GameContext::gameConstants() {
    return dynamic_cast<const AppConstants*>(GameContextBase::instance().appConstants().get());
}
