#include "vannic/framework/Events/StageEventLocalNotificationProvider.h"

#include <algorithm>
#include <climits>
#include <string>

#include "base/PAL/AppGameConstants.h"
#include "base/PAL/StringFormats.h"
#include "vannic/framework/Events/StageEventManager.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(StageEventLocalNotificationProvider)

namespace {
constexpr float kSchedulerPriority = 100.0f;

StageEventManager* service() {
    return dynamic_cast<StageEventManager*>(ClassFactory::instance().objectWithName("StageEventProtocol").get());
}

int64_t serverNow() { return GameContextBase::instance().now(); }

// The amount and the unit of a lead time.
std::pair<String, String> leadTimeTexts(int64_t seconds) {
    const Ref<Array> texts = StringFormats::maturityStrings(seconds);
    auto at = [&](size_t i) { return texts && i < texts->count() ? texts->objectAtIndex(i).string() : String(); };
    return {at(0), at(1)};
}

int64_t eventDayDuration() {
    const auto* constants = dynamic_cast<const AppGameConstants*>(GameContextBase::instance().appConstants().get());
    return constants ? constants->stageEventDayDuration() : 0;
}
}  // namespace

String StageEventLocalNotificationProvider::fillPlaceholders(const String& text, std::initializer_list<String> arguments) {
    const std::string_view in = text.view();
    std::string out;
    out.reserve(in.size());
    auto next = arguments.begin();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '%' && i + 1 < in.size() && in[i + 1] == '@') {
            if (next != arguments.end()) out += (next++)->view();
            ++i;
            continue;
        }
        out += in[i];
    }
    return String(out);
}

Ref<Dictionary> StageEventLocalNotificationProvider::settingsFor(const String& name) {
    const auto* constants = dynamic_cast<const AppGameConstants*>(GameContextBase::instance().appConstants().get());
    const Ref<Dictionary> all = constants ? constants->stageEventLocalNotificationInfo() : Ref<Dictionary>();
    if (!all) return {};
    bool found = false;
    Ref<Dictionary> settings = all->dictionaryForKey(name, &found);
    return found && settings && all->objectForKey(name).as<Dictionary>() ? settings : Ref<Dictionary>();
}

std::vector<int64_t> StageEventLocalNotificationProvider::leadTimes(const Dictionary& settings) {
    bool found = false;
    const Ref<Array> list = settings.arrayForKey("secsAhead", &found);
    if (!found || !settings.objectForKey("secsAhead").as<Array>()) return {0};
    std::vector<int64_t> times;
    // Seconds of a 32-bit time, so no sum with the clock can overflow.
    for (const Value& element : *list) times.push_back(std::clamp<int64_t>(element.longLongValue(), INT32_MIN, INT32_MAX));
    return times;
}

Ref<LocalNotificationConfig> StageEventLocalNotificationProvider::configWithName(const String& name, const String& message,
                                                                                 int64_t time) {
    Ref<LocalNotificationConfig> config = make<LocalNotificationConfig>(this);
    config->name = name;
    config->priority = kSchedulerPriority;
    config->alertBody = message;
    config->alertAction = "";
    config->userInfo = Dictionary::with({{Value("name"), Value(name)}});
    config->badgeNumber = 1;
    config->timeInSeconds = static_cast<int32_t>(std::clamp<int64_t>(time, INT32_MIN, INT32_MAX));
    return config;
}

std::vector<Ref<LocalNotificationConfig>> StageEventLocalNotificationProvider::generateNotificationConfig() {
    std::vector<Ref<LocalNotificationConfig>> configs;
    for (auto kind : {&StageEventLocalNotificationProvider::remindActivateStageEventConfig,
                      &StageEventLocalNotificationProvider::autoActivateStageEventConfig,
                      &StageEventLocalNotificationProvider::nextStageAvailableConfig,
                      &StageEventLocalNotificationProvider::stageEventEndConfig})
        for (Ref<LocalNotificationConfig>& config : (this->*kind)()) configs.push_back(std::move(config));
    return configs;
}

Ref<LocalNotificationConfig> StageEventLocalNotificationProvider::selectLocalNotificationConfigOnSamePriority(
    const Ref<LocalNotificationConfig>& first, const Ref<LocalNotificationConfig>& second) {
    auto rank = [](const LocalNotificationConfig& config) {
        const Ref<Dictionary> settings = settingsFor(config.name);
        return settings ? settings->floatForKey("priority") : 0.0f;
    };
    return rank(*first) <= rank(*second) ? first : second;
}

std::vector<Ref<LocalNotificationConfig>> StageEventLocalNotificationProvider::remindActivateStageEventConfig() {
    const String name = "remindActivateStageEvent";
    const Ref<Dictionary> settings = settingsFor(name);
    StageEventManager* events = service();
    const Ref<StageEvent> event = events ? events->getActiveStageEvent() : Ref<StageEvent>();
    if (!settings || !event || events->getUserStageEventActivated()) return {};
    std::vector<Ref<LocalNotificationConfig>> configs;
    for (int64_t ahead : leadTimes(*settings)) {
        const int64_t delay = event->activationEndTime() - serverNow() - ahead;
        if (delay <= 0) continue;
        const auto [amount, unit] = leadTimeTexts(ahead);
        configs.push_back(configWithName(name, fillPlaceholders(settings->stringForKey("message"), {amount, unit}), delay));
    }
    return configs;
}

std::vector<Ref<LocalNotificationConfig>> StageEventLocalNotificationProvider::autoActivateStageEventConfig() {
    const String name = "autoActivateStageEvent";
    const Ref<Dictionary> settings = settingsFor(name);
    StageEventManager* events = service();
    const Ref<StageEvent> event = events ? events->getActiveStageEvent() : Ref<StageEvent>();
    if (!settings || !event || events->getUserStageEventActivated()) return {};
    const int64_t delay = event->activationEndTime() - serverNow();
    if (delay <= 0) return {};
    return {configWithName(name, settings->stringForKey("message"), delay)};
}

std::vector<Ref<LocalNotificationConfig>> StageEventLocalNotificationProvider::nextStageAvailableConfig() {
    const String name = "nextStageIsAvailable";
    const Ref<Dictionary> settings = settingsFor(name);
    StageEventManager* events = service();
    const Ref<StageEvent> event = events ? events->getActiveStageEvent() : Ref<StageEvent>();
    const Ref<StageEventUser> run = events ? events->getUserStageEventActivated() : Ref<StageEventUser>();
    if (!settings || !event || !run) return {};
    int64_t delay = events->secondsToUnlockCurrentDay();
    if (delay < 1) {
        // The current day is open: remind when the next one opens, if there is one.
        const int64_t days = event->days() ? static_cast<int64_t>(event->days()->count()) : 0;
        if (static_cast<int64_t>(run->dayIndex()) + 1 >= days) return {};
        delay = run->createdTime() + (static_cast<int64_t>(run->dayIndex()) + 1) * eventDayDuration() - serverNow();
        if (delay < 1) return {};
    }
    return {configWithName(name, settings->stringForKey("message"), delay)};
}

std::vector<Ref<LocalNotificationConfig>> StageEventLocalNotificationProvider::stageEventEndConfig() {
    const String name = "stageEventIsEnd";
    const Ref<Dictionary> settings = settingsFor(name);
    StageEventManager* events = service();
    if (!settings || !events || !events->getActiveStageEvent() || !events->getUserStageEventActivated()) return {};
    std::vector<Ref<LocalNotificationConfig>> configs;
    for (int64_t ahead : leadTimes(*settings)) {
        const int64_t delay = events->eventEndTime() - serverNow() - ahead;
        if (delay <= 0) continue;
        const auto [amount, unit] = leadTimeTexts(ahead);
        const String left = fillPlaceholders("%@ %@", {amount, unit});
        configs.push_back(configWithName(name, fillPlaceholders(settings->stringForKey("message"), {left}), delay));
    }
    return configs;
}
