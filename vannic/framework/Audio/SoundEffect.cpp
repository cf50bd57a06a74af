#include "vannic/framework/Audio/SoundEffect.h"

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/OperationQueue.h"
#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"

DEFINE_CLASS(SoundEffect)

namespace {
constexpr float kDefaultMinimumGap = 0.05f;

String soundNameFor(const String& key) {
    const Value names = GameContextBase::instance().appConstantForKey("soundEffectNames");
    Ref<Dictionary> map = names.as<Dictionary>();
    if (!map) return {};
    const Value name = map->objectForKey(key);
    return name.isString() ? name.string() : String();
}

bool effectsSwitchedOff() {
    ConfigManager& config = ConfigManager::instance();
    if (!config.C_ENV_VANNIC() && !config.C_ENV_CASUAL()) return false;
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    return player && !player->isEffectsSoundEnabledWrapper();
}
}  // namespace

SoundEffect::SoundEffect() : playQueue_(std::make_unique<OperationQueue>(1)) {
    const float configured = ConfigManager::instance().C_SOUND_FX_MINIMUM_GAP();
    minimumGap_ = configured == 0 ? kDefaultMinimumGap : configured;
}

SoundEffect::~SoundEffect() = default;

void SoundEffect::play(const String& name, const String& package) { playLooping(name, false, package); }

void SoundEffect::playForAction(const String& action, const String& package) {
    const String name = soundNameFor(action);
    if (!name.isEmpty()) play(name, package);
}

void SoundEffect::playSoundEffectWithKey(const String& key) {
    const String name = soundNameFor(key);
    play(name.isEmpty() ? key : name);
}

void SoundEffect::playLooping(const String& name, bool loop, const String& package) {
    if (loop) playNumberOfLoops(name, -1, package);
    else instance().gapCheckedPlay(name, instance().minimumGap_, false, package);
}

void SoundEffect::playIgnoringIfPlayedInSeconds(const String& name, double seconds, bool forcePlay, const String& package) {
    instance().gapCheckedPlay(name, seconds, forcePlay, package);
}

void SoundEffect::playNumberOfLoops(const String& name, int numberOfLoops, const String& package) {
    if (name.isEmpty()) return;
    instance().loadFile(name, true, numberOfLoops, package);
}

void SoundEffect::preload(const String& name) {
    if (!name.isEmpty()) instance().loadFile(name, false, 0);
}

void SoundEffect::stop(const String& name) {
    for (const Ref<Q7SoundEffect>& player : instance().playersOf(name))
        if (player->isPlaying()) player->stop();
}

void SoundEffect::stopAndRewind(const String& name) {
    for (const Ref<Q7SoundEffect>& player : instance().playersOf(name))
        if (player->isPlaying()) {
            player->stop();
            player->setCurrentTime(0);
        }
}

float SoundEffect::getSoundFXMinimumGap() { return instance().minimumGap_; }
void SoundEffect::clearCache() { instance().doClearCache(); }
void SoundEffect::shutdown() { instance().destroyQueue(); }

const std::vector<Ref<Q7SoundEffect>>& SoundEffect::playersOf(const String& name) {
    static const std::vector<Ref<Q7SoundEffect>> none;
    auto found = soundEffects_.find(name.str());
    return found == soundEffects_.end() ? none : found->second;
}

void SoundEffect::gapCheckedPlay(const String& name, double seconds, bool force, const String& package) {
    if (name.isEmpty()) return;
    const std::string key = name.str();
    auto found = soundLastPlayed_.find(key);
    const double last = found == soundLastPlayed_.end() ? 0 : found->second;
    const double now = GameContextBase::instance().nowAsDouble();
    if (!force && !(now - last > std::max(seconds, static_cast<double>(minimumGap_)))) return;
    playNumberOfLoops(name, 0, package);
    soundLastPlayed_[key] = now;
}

void SoundEffect::loadFile(const String& name, bool toPlay, int numberOfLoops, const String& package) {
    if (toPlay && (!playQueue_ || effectsSwitchedOff())) return;
    const std::string key = name.str();
    for (const Ref<Q7SoundEffect>& player : playersOf(name)) {
        if (player->isPlaying()) continue;
        if (toPlay) {
            player->setNumberOfLoops(numberOfLoops);
            playQueue_->addOperation([player] { player->play(); });
        } else {
            player->prepareToPlay();
        }
        return;
    }
    auto known = reloadPath_.find(key);
    if (known != reloadPath_.end()) {
        reload(name, String(known->second), toPlay, numberOfLoops, package);
        return;
    }
    Ref<Dictionary> pending = Dictionary::mutableDictionary();
    pending->setBOOL(toPlay, "toPlay");
    pending->setInt(numberOfLoops, "numberOfLoops");
    if (!package.isNil()) pending->setObject(package, "packageName");
    const String url = DownloadManager::defaultSoundUrlWithFileName(Q7SoundEffect::fullFileName(name), package);
    DownloadManager::instance().loadFile(url, this, Value(pending));
}

void SoundEffect::reload(const String& name, const String& path, bool toPlay, int numberOfLoops, const String& package) {
    Ref<Q7SoundEffect> player = Q7SoundEffect::soundEffectWithContentsOfFile(path);
    // The file went bad since: forget it, so the next request fetches it again.
    if (!player) {
        reloadPath_.erase(name.str());
        return;
    }
    soundEffects_[name.str()].push_back(player);
    loadFile(name, toPlay, numberOfLoops, package);
}

void SoundEffect::downloadComplete(Download* download) {
    if (!download) return;
    Ref<Q7SoundEffect> player = Q7SoundEffect::soundEffectWithContentsOfFile(download->targetFile());
    if (!player) return;
    const std::string filename = download->filename().str();
    const String name(filename.substr(0, filename.find('.')));
    soundEffects_[name.str()].push_back(player);
    // A file fetched just now serves later requests; the ones that waited for it are late.
    if (!download->wasCached()) return;
    reloadPath_[name.str()] = download->targetFile().str();
    Ref<Array> pending = download->dataArrayForDelegate(this);
    if (!pending) return;
    for (const Value& entry : *pending) {
        Ref<Dictionary> record = entry.as<Dictionary>();
        if (!record) continue;
        const Value package = record->objectForKey("packageName");
        loadFile(name, record->objectForKey("toPlay").boolValue(), record->objectForKey("numberOfLoops").intValue(),
                 package.isString() ? package.string() : String());
    }
}

void SoundEffect::doClearCache() {
    for (auto& [name, players] : soundEffects_)
        std::erase_if(players, [](const Ref<Q7SoundEffect>& player) { return !player->isPlaying(); });
}

void SoundEffect::destroyQueue() { playQueue_.reset(); }
