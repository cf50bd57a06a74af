#include "vannic/framework/Scene/ParticleScheme.h"

#include "base/PAL/ConfigManager.h"

DEFINE_CLASS(ParticleScheme)

ParticleScheme::ParticleScheme() { zTest_ = ConfigManager::instance().C_USE_OPTIMIZED_PRIMITIVE_QUEUE(); }
