#pragma once
// A fresh engine, systems and touch queue over the content layer's fixture (temporary
// folders, a manual clock), and components that write their hooks into a journal.

#include <fstream>
#include <string>
#include <vector>

#include "base/PAL/JsonParser.h"
#include "tests/vannic/framework/Content/ContentFixture.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Content/Manifest.h"
#include "vannic/framework/EntityComponent/ESEngine.h"
#include "vannic/framework/EntityComponent/ESStateMachineComponent.h"
#include "vannic/framework/EntityComponent/ESSystem.h"
#include "vannic/framework/EntityComponent/ESTouchComponent.h"
#include "vannic/framework/EntityComponent/ESTransformComponent.h"

// Every hook as "TAG:hook"; messages as "TAG:msg TEXT"; touches as "TAG:down X Y" and so on.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

class JournalComponent : public ESComponent {
    DECLARE_CLASS(JournalComponent, ESComponent)
public:
    JournalComponent() = default;
    explicit JournalComponent(std::string tag) : tag(std::move(tag)) {}
    std::string tag = "?";
    void start() override { note("start"); }
    void updateWithTimeElapsed(double) override { note("update"); }
    void fixedUpdateWithTimeElapsed(double) override { note("fixed"); }
    void finalUpdate() override { note("final"); }
    void onMessage(ESMessage& m) override { note("msg " + m.msgString().str()); }
    void onDestroy() override { note("destroy"); }
    void onActivate() override { note("activate"); }
    void onDeactivate() override { note("deactivate"); }
    void onTouchDown(int32_t x, int32_t y) override { note("down " + std::to_string(x) + " " + std::to_string(y)); }
    void onTouchUp(int32_t x, int32_t y) override { note("up " + std::to_string(x) + " " + std::to_string(y)); }
    void onTouchDragged(int32_t x, int32_t y) override { note("drag " + std::to_string(x) + " " + std::to_string(y)); }
    void note(const std::string& what) const { journal().push_back(tag + ":" + what); }
};

// Answers touches with a fixed priority, and consumes them or not.
class RespondingComponent : public JournalComponent {
    DECLARE_CLASS(RespondingComponent, JournalComponent)
public:
    RespondingComponent() = default;
    RespondingComponent(std::string tag, float priority, bool consumes) : JournalComponent(std::move(tag)), priority(priority), consumes(consumes) {
        setTappable(true);
    }
    float priority = 0;
    bool consumes = true;
    Ref<ESTouchResponse> touchResponse(const ESTouch&) override { return make<ESTouchResponse>(true, priority); }
    bool consumesTouches() const override { return consumes; }
};

// A raw snappy buffer of literals only, written from the format's description: the length
// as a varint, then literal elements of at most 65536 bytes (tag 60 or 61 with the length
// less one in one or two bytes after it).
inline std::string rawSnappyLiterals(const std::string& text) {
    std::string out;
    for (uint64_t n = text.size();; n >>= 7) {
        if (n < 0x80) {
            out.push_back(static_cast<char>(n));
            break;
        }
        out.push_back(static_cast<char>((n & 0x7F) | 0x80));
    }
    for (size_t at = 0; at < text.size(); at += 65536) {
        const size_t length = std::min<size_t>(65536, text.size() - at);
        const size_t less = length - 1;
        if (less < 60) {
            out.push_back(static_cast<char>(less << 2));
        } else if (less < 256) {
            out.push_back(static_cast<char>(60 << 2));
            out.push_back(static_cast<char>(less));
        } else {
            out.push_back(static_cast<char>(61 << 2));
            out.push_back(static_cast<char>(less & 0xFF));
            out.push_back(static_cast<char>(less >> 8));
        }
        out.append(text, at, length);
    }
    return out;
}

class EntityComponentTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        resetLayer();
        journal().clear();
    }
    void TearDown() override {
        resetLayer();
        journal().clear();
        ContentTest::TearDown();
    }
    // The engine first: its roots go, and with them their components' system slots.
    static void resetLayer() {
        SingletonSlot<ESEngine>::reset();
        SingletonSlot<ESSystem>::reset();
        SingletonSlot<ESTouchSystem>::reset();
        SingletonSlot<ESStateMachineSystem>::reset();
        SingletonSlot<ESTouchHandler>::reset();
    }
    ESEngine& engine() { return ESEngine::instance(); }
    static Ref<ESEntity> entity(const char* name) {
        Ref<ESEntity> e = make<ESEntity>();
        e->setName(name);
        return e;
    }
    static Ref<JournalComponent> journaling(ESEntity& e, const char* tag) {
        Ref<JournalComponent> c = make<JournalComponent>(tag);
        e.addComponent(c);
        return c;
    }
    // The journal since the last take.
    static std::vector<std::string> take() {
        std::vector<std::string> lines;
        lines.swap(journal());
        return lines;
    }
    // A parsed entity tree from JSON text.
    static Ref<ESEntity> parsed(const char* json) { return parseTree(JsonParser::JSONValue(json)).as<ESEntity>(); }
    // A file of a scene package already in the download cache.
    void hold(const std::string& name, const std::string& json) {
        const std::string path = DownloadManager::pathForFullUrl(String(name), false).str();
        std::ofstream(path, std::ios::binary) << rawSnappyLiterals(json);
        ASSERT_TRUE(downloads().addToSavedFiles(String(name), format("%s?v=7", name.c_str()), nullptr)) << name;
    }
    void enablePackages() {
        ConfigManager::instance().setC_PACKAGES_ENABLED(true);
        ConfigManager::instance().setC_DISABLE_MANIFEST(true);
        downloads().addDownloadControlDelegate(control_.get());
        Ref<Manifest> master = make<Manifest>();
        master->setItem(ManifestItem::manifestWithFileName("later.ese", "ese", "https://cdn.invalid/later.ese", "").get(), "later.ese");
        downloads().setMasterManifest(master);
    }
    Ref<RecordingControlDelegate> control_ = make<RecordingControlDelegate>();
};
