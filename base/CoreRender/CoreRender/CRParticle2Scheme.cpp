#include "base/CoreRender/CoreRender/CRParticle2Scheme.h"

#include <algorithm>

#include "base/CoreRender/FileFormats/Particle/proto/CRParticle2Scheme.pb.h"

namespace {

const auto fromFloat = [](float v) { return v; };
const auto fromInt = [](int32_t v) { return v; };
const auto fromVertex = [](const VertexPB& v) { return CRVertex{v.x(), v.y(), v.z()}; };
const auto fromColor = [](const ColorPB& c) { return CRColorF{c.r(), c.g(), c.b(), c.a()}; };

CRQuadUV fromQuadUV(const QuadUVPB& q) { return {q.u0(), q.v0(), q.u1(), q.v1()}; }

// A model with room for 1000 vertices, loaded from its file (empty when it cannot be read).
std::unique_ptr<CRModel3D> loadSchemeModel(const std::string& name,
                                           const std::unordered_map<uint64_t, std::string>* modelNameToFilePath) {
    auto model = std::make_unique<CRModel3D>(1000);
    std::string path = name;
    if (modelNameToFilePath) {
        std::string key = name;
        const auto found = modelNameToFilePath->find(crHashStringLowercase(key));
        path = found != modelNameToFilePath->end() ? found->second : std::string();
    }
    if (!path.empty()) model->loadFromFile(path);
    return model;
}

}  // namespace

CRParticle2Scheme::CRParticle2Scheme() = default;

CRParticle2Scheme::~CRParticle2Scheme() = default;

CRParticle2Scheme::CRParticle2Scheme(const Particle2SchemePB& m, uint32_t texture, int32_t effect,
                                     const std::unordered_map<uint64_t, std::string>* modelNameToFilePath) {
    version = m.version();
    schemeName = m.schemename();
    totoalParticles = m.totoalparticles();
    delay = m.delay();
    warmUp = m.warmup();
    speedScale = m.speedscale();
    lifeSpanSequence.loadFromMessage(m.lifespansequence(), fromFloat);
    lifeSpanVarianceSequence.loadFromMessage(m.lifespanvariancesequence(), fromFloat);
    creationRateSequence.loadFromMessage(m.creationratesequence(), fromFloat);
    gravitySequence.loadFromMessage(m.gravitysequence(), fromVertex);
    magnetismSeqeunce.loadFromMessage(m.magnetismseqeunce(), fromFloat);
    stateGroup.loadFromMessage(m.stategroup());
    useFrameAnimation = m.useframeanimation();
    startPositionSequence.loadFromMessage(m.startpositionsequence(), fromVertex);
    startPositionVarianceSequence.loadFromMessage(m.startpositionvariancesequence(), fromVertex);
    startVelocitySeqence.loadFromMessage(m.startvelocityseqence(), fromVertex);
    startVelocityVarianceSequence.loadFromMessage(m.startvelocityvariancesequence(), fromVertex);
    nonCameraFacing = m.noncamerafacing();
    startNormalSequence.loadFromMessage(m.startnormalsequence(), fromVertex);
    startNormalVarianceSequence.loadFromMessage(m.startnormalvariancesequence(), fromVertex);
    localRotationVelocitySequence.loadFromMessage(m.localrotationvelocitysequence(), fromVertex);
    localRotationVelocityVarianceSequence.loadFromMessage(m.localrotationvelocityvariancesequence(), fromVertex);
    angleSequence.loadFromMessage(m.anglesequence(), fromFloat);
    angleVarianceSequence.loadFromMessage(m.anglevariancesequence(), fromFloat);
    angleVelocitySequence.loadFromMessage(m.anglevelocitysequence(), fromFloat);
    angleVelocityVarianceSequence.loadFromMessage(m.anglevelocityvariancesequence(), fromFloat);
    drawTrail = m.drawtrail();
    drawParticle = m.drawparticle();
    trailDuration = m.trailduration();
    trailFadingTimeSpan = m.trailfadingtimespan();
    trailMaxSegment = m.trailmaxsegment();
    trailTextureCoord = fromQuadUV(m.trailtexturecoord());
    particleTextureCoord = fromQuadUV(m.particletexturecoord());
    if (!m.particlemodelname().empty()) particleModel = loadSchemeModel(m.particlemodelname(), modelNameToFilePath);
    generatorTranslationSequence.loadFromMessage(m.generatortranslationsequence(), fromVertex);
    generatorSizeSequence.loadFromMessage(m.generatorsizesequence(), fromVertex);
    generatorNormalSequence.loadFromMessage(m.generatornormalsequence(), fromVertex);
    animatedGenerator = m.animatedgenerator();
    for (const std::string& name : m.generatormodelnamearray()) {
        generatorModels.push_back(loadSchemeModel(name, modelNameToFilePath));
        generatorModels.back()->computeFaceNormals();
    }
    generatorModelIndexSequence.loadFromMessage(m.generatormodelindexsequence(), fromInt);
    useGeneratorNormal = m.usegeneratornormal();
    generatorNormalInfluence = m.generatornormalinfluence();
    randSeed = m.randseed();
    particlePath.loadFromMessage(m.particlepath(), fromVertex);
    expandParticlePathToLifeSpan = m.expandparticlepathtolifespan();
    rotationFollowsPath = m.has_rotationfollowspath() && m.rotationfollowspath();
    for (const QuadUVPB& quad : m.frameanimationquaduvs()) frameAnimationQuadUVs.push_back(fromQuadUV(quad));
    frameAnimationIndexSequence.loadFromMessage(m.frameanimationindexsequence(), fromInt);
    expandFrameAnimationToLifeSpan = m.expandframeanimationtolifespan();
    sizeSequence.loadFromMessage(m.sizesequence(), fromVertex);
    expandSizeSequenceToLifeSpan = m.expandsizesequencetolifespan();
    colorSequence.loadFromMessage(m.colorsequence(), fromColor);
    expandColorSequenceToLifeSpan = m.expandcolorsequencetolifespan();
    textureKey = texture;
    effectKey = effect;
    if (particleModel && !useFrameAnimation && !(particleTextureCoord == CRQuadUV{}))
        particleModel->setTextureRect(particleTextureCoord.u0, particleTextureCoord.v0, particleTextureCoord.u1,
                                      particleTextureCoord.v1);
}

CRParticle2Scheme::CRParticle2Scheme(const CRParticle2Scheme& o)
    : version(o.version), schemeName(o.schemeName), totoalParticles(o.totoalParticles), delay(o.delay),
      warmUp(o.warmUp), speedScale(o.speedScale), lifeSpanSequence(o.lifeSpanSequence),
      lifeSpanVarianceSequence(o.lifeSpanVarianceSequence), creationRateSequence(o.creationRateSequence),
      gravitySequence(o.gravitySequence), magnetismSeqeunce(o.magnetismSeqeunce), stateGroup(o.stateGroup),
      useFrameAnimation(o.useFrameAnimation), startPositionSequence(o.startPositionSequence),
      startPositionVarianceSequence(o.startPositionVarianceSequence), startVelocitySeqence(o.startVelocitySeqence),
      startVelocityVarianceSequence(o.startVelocityVarianceSequence), nonCameraFacing(o.nonCameraFacing),
      startNormalSequence(o.startNormalSequence), startNormalVarianceSequence(o.startNormalVarianceSequence),
      localRotationVelocitySequence(o.localRotationVelocitySequence),
      localRotationVelocityVarianceSequence(o.localRotationVelocityVarianceSequence), angleSequence(o.angleSequence),
      angleVarianceSequence(o.angleVarianceSequence), angleVelocitySequence(o.angleVelocitySequence),
      angleVelocityVarianceSequence(o.angleVelocityVarianceSequence), drawTrail(o.drawTrail),
      drawParticle(o.drawParticle), trailDuration(o.trailDuration), trailFadingTimeSpan(o.trailFadingTimeSpan),
      trailMaxSegment(o.trailMaxSegment), trailTextureCoord(o.trailTextureCoord),
      particleTextureCoord(o.particleTextureCoord),
      particleModel(o.particleModel ? std::make_unique<CRModel3D>(*o.particleModel) : nullptr),
      generatorTranslationSequence(o.generatorTranslationSequence), generatorSizeSequence(o.generatorSizeSequence),
      generatorNormalSequence(o.generatorNormalSequence), animatedGenerator(o.animatedGenerator),
      generatorModelIndexSequence(o.generatorModelIndexSequence), useGeneratorNormal(o.useGeneratorNormal),
      generatorNormalInfluence(o.generatorNormalInfluence), randSeed(o.randSeed), particlePath(o.particlePath),
      expandParticlePathToLifeSpan(o.expandParticlePathToLifeSpan), rotationFollowsPath(o.rotationFollowsPath),
      frameAnimationQuadUVs(o.frameAnimationQuadUVs), frameAnimationIndexSequence(o.frameAnimationIndexSequence),
      expandFrameAnimationToLifeSpan(o.expandFrameAnimationToLifeSpan), sizeSequence(o.sizeSequence),
      expandSizeSequenceToLifeSpan(o.expandSizeSequenceToLifeSpan), colorSequence(o.colorSequence),
      expandColorSequenceToLifeSpan(o.expandColorSequenceToLifeSpan), textureKey(o.textureKey), effectKey(o.effectKey) {
    for (const auto& model : o.generatorModels) {
        generatorModels.push_back(std::make_unique<CRModel3D>(*model));
        generatorModels.back()->computeFaceNormals();
    }
}

CRParticleSchemeRegistry& CRParticleSchemeRegistry::instance() {
    static CRParticleSchemeRegistry registry;
    return registry;
}

namespace {

uint64_t fileKey(const std::string& file) {
    std::string copy = file;
    return crHashStringLowercase(copy);
}

}  // namespace

bool CRParticleSchemeRegistry::exists(const std::string& file) const { return files_.count(fileKey(file)) != 0; }

void CRParticleSchemeRegistry::add(std::unique_ptr<CRParticle2Scheme> scheme, int index, int totalCount,
                                   const std::string& file, int* loadedCount) {
    auto [entry, created] = files_.try_emplace(fileKey(file));
    if (created) entry->second.resize(static_cast<size_t>(std::max(totalCount, 0)));
    Slots& slots = entry->second;
    // A scheme for a slot the file does not have is dropped; a filled slot takes the new one.
    if (scheme && index >= 0 && static_cast<size_t>(index) < slots.size()) slots[static_cast<size_t>(index)] = std::move(scheme);
    if (loadedCount) {
        int filled = 0;
        for (const auto& slot : slots) filled += slot ? 1 : 0;
        *loadedCount = filled;
    }
}

void CRParticleSchemeRegistry::remove(const std::string& file) { files_.erase(fileKey(file)); }

void CRParticleSchemeRegistry::set(const std::vector<const CRParticle2Scheme*>& schemes, const std::string& file) {
    Slots slots;
    for (const CRParticle2Scheme* scheme : schemes)
        if (scheme) slots.push_back(std::make_shared<CRParticle2Scheme>(*scheme));
    files_[fileKey(file)] = std::move(slots);
}

std::vector<std::unique_ptr<CRParticle2Scheme>> CRParticleSchemeRegistry::get(const std::string& file) const {
    std::vector<std::unique_ptr<CRParticle2Scheme>> copies;
    if (const Slots* slots = entry(file))
        for (const auto& slot : *slots)
            if (slot) copies.push_back(std::make_unique<CRParticle2Scheme>(*slot));
    return copies;
}

const CRParticleSchemeRegistry::Slots* CRParticleSchemeRegistry::entry(const std::string& file) const {
    const auto found = files_.find(fileKey(file));
    return found == files_.end() ? nullptr : &found->second;
}
