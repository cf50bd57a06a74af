#pragma once
// The stage event's reminders for the local-notification scheduler: activate before the
// window closes, the server's automatic start, the next day opening and the end of the
// event. Texts, lead times and priorities come from the server constant
// "stageEventLocalNotificationInfo"; a kind without settings is never planned.

#include <initializer_list>
#include <vector>

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/LocalNotifications/LocalNotificationProtocols.h"

class StageEventLocalNotificationProvider : public Object, public LocalNotificationProviderProtocol {
    DECLARE_CLASS(StageEventLocalNotificationProvider, Object)
public:
    StageEventLocalNotificationProvider() = default;

    std::vector<Ref<LocalNotificationConfig>> generateNotificationConfig() override;
    // The lower "priority" setting wins; the first on a tie.
    Ref<LocalNotificationConfig> selectLocalNotificationConfigOnSamePriority(const Ref<LocalNotificationConfig>& first,
                                                                             const Ref<LocalNotificationConfig>& second) override;
    Ref<LocalNotificationConfig> configWithName(const String& name, const String& message, int64_t time);

    std::vector<Ref<LocalNotificationConfig>> remindActivateStageEventConfig();
    std::vector<Ref<LocalNotificationConfig>> autoActivateStageEventConfig();
    std::vector<Ref<LocalNotificationConfig>> nextStageAvailableConfig();
    virtual std::vector<Ref<LocalNotificationConfig>> stageEventEndConfig();

    // Server texts are no format strings: each "%@" takes the next argument (the empty text
    // when none is left); every other "%" stays as written.
    static String fillPlaceholders(const String& text, std::initializer_list<String> arguments);

protected:
    // The settings of the kind; nil when the server gives none.
    static Ref<Dictionary> settingsFor(const String& name);
    // The lead times, one of 0 when the settings name none.
    static std::vector<int64_t> leadTimes(const Dictionary& settings);
};
