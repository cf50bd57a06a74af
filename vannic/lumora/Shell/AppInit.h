#pragma once
// The game's own start-up settings: its configuration and environment, the services it
// plugs into the framework by name, and the delegates it wires together.

#include "base/platform/foundation/String.h"

class AppInit {
public:
    AppInit() = delete;

    // The production environment and the game's switches; a host and a CA file given on
    // the command line (setBaseHostOption, setExtraCaFileOption) then take their place.
    // The log collectors' hosts come from the environment settings, a --log-url in their place.
    static void setUpAppConfig();
    // Registers the game's services with the class factory, in the table's order, and
    // lets change events reach them by name.
    static void setUpClassFactory();
    // The selection helper's manager (the board's input handler is the game screen's).
    static void setUpDelegates();
    // A data folder that cannot be written, or a disk that fills, is told to the player once:
    // an alert with the folder and the reason. Play goes on from what is in memory.
    static void watchWriteFailures();

    // A game-server host (name and optional port, with an optional "http://" or "https://"
    // that overrides the scheme rule); empty keeps the environment's.
    static void setBaseHostOption(const String& host);
    // A full log collector URL in place of the environment's; empty keeps the environment's.
    static void setLogUrlOption(const String& url);
    // Scheme and host of the crash-report collector in place of the environment's; empty keeps it.
    static void setCrashHostOption(const String& host);
    // A CA file trusted besides the system's certificates; empty trusts only the system's.
    static void setExtraCaFileOption(const String& path);
    // A developer build's environment in place of production (before a host option, which
    // still takes its host's place): its debug aids, and the test store's purchases.
    static void setDebugOption(bool debug);
    // The player to log in as (the log-in's "profileId"); empty lets the server choose by
    // the device.
    static void setProfileIdOption(const String& profileId);
    static const String& profileIdOption();
};
