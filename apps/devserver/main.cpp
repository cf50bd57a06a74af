// The local game server: serves a world folder to the client on a loopback port.
//
//   lumora_devserver --world PATH [--progress DIR [--fresh-progress]] [--add FILE]... [--port N] [--port-file FILE]
//                    [--mutate SEED] [--test-store]
//
// --add names a file of the world folder whose game data joins the log-in's (the world's
// additions/notices.json: its notices come up after log-in).
// --mutate (tests only) damages every answer and content file, the same way for the same
// seed and order of calls.
// --test-store takes the test store's purchases (a client outside production buys there).
// --progress keeps the players' progress in DIR between runs (without it, in memory);
// --fresh-progress starts them again from the world.
// Prints "listening on HOST:PORT" once it answers (and writes the port to FILE), then runs
// until SIGINT or SIGTERM.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "apps/devserver/DevServer.h"
#include "base/PAL/PAL.h"
#include "base/platform/foundation/Foundation.h"

namespace {
volatile std::sig_atomic_t quit = 0;
void onSignal(int) { quit = 1; }

constexpr const char* kUsage =
    "usage: lumora_devserver --world PATH [--progress DIR [--fresh-progress]] [--add FILE]... [--port N] [--port-file FILE]\n"
    "                        [--mutate SEED] [--test-store]\n";
}  // namespace

int main(int argc, char** argv) {
    DevServer::Options options;
    std::string portFile;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--test-store" || option == "--fresh-progress") {
            (option == "--test-store" ? options.testStore : options.freshProgress) = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        const char* value = argv[++i];
        if (option == "--world") {
            options.worldDirectory = value;
        } else if (option == "--port") {
            char* end = nullptr;
            const long port = std::strtol(value, &end, 10);
            if (end == value || *end != '\0' || port < 1 || port > 65535) {
                std::fprintf(stderr, "lumora_devserver: --port takes a port number, not \"%s\"\n", value);
                return 2;
            }
            options.port = static_cast<int>(port);
        } else if (option == "--mutate") {
            char* end = nullptr;
            errno = 0;
            const unsigned long long seed = std::strtoull(value, &end, 10);
            if (end == value || *end != '\0' || errno != 0 || *value == '-') {
                std::fprintf(stderr, "lumora_devserver: --mutate takes a seed, a whole number, not \"%s\"\n", value);
                return 2;
            }
            options.mutateSeed = seed;
        } else if (option == "--progress") {
            options.progressDirectory = value;
        } else if (option == "--add") {
            options.gameDataAdditions.emplace_back(value);
        } else if (option == "--port-file") {
            portFile = value;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (options.worldDirectory.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    registerFoundationClasses();
    registerPALClasses();
    DevServer server(options);
    std::string error;
    if (!server.start(error)) {
        std::fprintf(stderr, "lumora_devserver: %s\n", error.c_str());
        return 1;
    }
    if (!portFile.empty()) {
        std::ofstream(portFile) << server.port() << "\n";
    }
    if (options.mutateSeed)
        std::printf("mutating every answer and content file with seed %llu\n", static_cast<unsigned long long>(*options.mutateSeed));
    std::printf("listening on %s\n", server.hostAndPort().c_str());
    std::fflush(stdout);

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!quit) ::pause();
    server.stop();
    return 0;
}
