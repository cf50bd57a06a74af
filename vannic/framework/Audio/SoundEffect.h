#pragma once
// The game's short sounds: taps, rewards, board actions, dialogs. A sound is named by its
// file name without extension, or by a game action that the server constants'
// "soundEffectNames" map to a name. Players are kept per name and reused; a sound still
// playing gets a second player; a file not on the device comes through the download
// manager; a least gap keeps a burst from restarting one sound many times. Players start
// on the serial queue "soundEffectQueue", so the main thread never waits for the audio
// system; everything else runs on the caller's (main) thread.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/Audio/Q7SoundEffect.h"
#include "vannic/framework/Content/Download.h"

class OperationQueue;

class SoundEffect : public Object, public DownloadDelegate {
    DECLARE_CLASS(SoundEffect, Object)
    DECLARE_SINGLETON(SoundEffect)
public:
    SoundEffect();
    ~SoundEffect() override;

    // ---- the game's entries (a missing package means the default sound path) ----
    static void play(const String& name, const String& package = String());
    static void playForAction(const String& action, const String& package = String());
    // The name under the key in "soundEffectNames", else the key itself.
    static void playSoundEffectWithKey(const String& key);
    // The forms with a flag or a count have names of their own: a literal package given to
    // play would otherwise turn into the flag.
    // Looping: until stopped, with no gap check and no time recorded. Else: once, gap checked.
    static void playLooping(const String& name, bool loop, const String& package = String());
    static void playIgnoringIfPlayedInSeconds(const String& name, double seconds, bool forcePlay = false,
                                              const String& package = String());
    static void playNumberOfLoops(const String& name, int numberOfLoops, const String& package = String());
    static void preload(const String& name);
    // Stops every playing player of the name; stopAndRewind also puts them back to the start.
    static void stop(const String& name);
    static void stopLooping(const String& name) { stop(name); }
    static void stopAndRewind(const String& name);
    static void vibrate() { Q7SoundEffect::vibrate(); }
    static float getSoundFXMinimumGap();
    static void clearCache();
    // No effect plays afterwards.
    static void shutdown();

    // ---- the singleton's work ----
    virtual void loadFile(const String& name, bool toPlay, int numberOfLoops, const String& package = String());
    void reload(const String& name, const String& path, bool toPlay, int numberOfLoops, const String& package);
    void downloadComplete(Download* download) override;
    // Drops the players that are not playing; names and their known files stay.
    void doClearCache();
    void destroyQueue();

    float soundFXMinimumGap() const { return minimumGap_; }
    // Players of the name, in pool order (tests and the pool's own bookkeeping).
    const std::vector<Ref<Q7SoundEffect>>& playersOf(const String& name);

private:
    void gapCheckedPlay(const String& name, double seconds, bool force, const String& package);

    std::unordered_map<std::string, std::vector<Ref<Q7SoundEffect>>> soundEffects_;
    std::unordered_map<std::string, double> soundLastPlayed_;
    std::unordered_map<std::string, std::string> reloadPath_;
    float minimumGap_ = 0.05f;
    std::unique_ptr<OperationQueue> playQueue_;
};
