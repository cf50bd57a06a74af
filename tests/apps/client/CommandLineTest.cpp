// The client's command line as a Linux program's: the help on standard output, the version,
// and for each thing it cannot use a message naming it and exit status 2, before it starts.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/apps/client/ClientProcess.h"
#include "tests/test_support/ScopedEnv.h"
#include "tests/test_support/TempDirectory.h"

namespace {

const std::string kClient = LUMORA_BINARY_DIR "/apps/client/lumora_client";

// The program's standard output alone (its errors dropped) and its exit status.
std::pair<std::string, int> standardOutput(const std::string& arguments) {
    std::string out;
    FILE* pipe = ::popen((kClient + " " + arguments + " 2>/dev/null").c_str(), "r");
    if (!pipe) return {out, -1};
    std::array<char, 4096> buffer;
    for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(CommandLine, TheHelpAndTheVersionGoToStandardOutputAndExitZero) {
    for (const char* help : {"--help", "-h", "--run-seconds 5 --help"}) {
        const auto [out, status] = standardOutput(help);
        EXPECT_EQ(status, 0) << help;
        EXPECT_TRUE(out.starts_with("usage: lumora_client")) << help << ":\n" << out;
        EXPECT_NE(out.find("--version"), std::string::npos) << out;
    }
    const auto [out, status] = standardOutput("--version");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "lumora_client 1.5\n");
}

TEST(CommandLine, EachWrongInputIsNamedAndExitsTwoBeforeTheClientStarts) {
    TempDirectory temp;
    std::ofstream(temp / "backwards.txt") << "at 2 tap 10 10\nat 1 quit\n";
    const struct {
        std::vector<std::string> arguments;
        const char* screen;  // LUMORA_SCREEN, or nullptr
        std::string message;
    } cases[] = {
        {{"--frobnicate"}, nullptr, "unknown option --frobnicate (--help lists them)"},
        {{"--run-seconds"}, nullptr, "--run-seconds needs a value"},
        {{"--run-seconds", "--debug"}, nullptr, "--run-seconds needs a value"},  // never the next option
        {{"--base-host", "--run-seconds", "1"}, nullptr, "--base-host needs a value"},
        {{"--data-dir", "-h"}, nullptr, "--data-dir needs a value"},
        {{"--profile-id", ""}, nullptr, "--profile-id needs a value, not an empty word"},
        {{"--run-seconds", "0"}, nullptr, "--run-seconds takes a positive number of seconds, not \"0\""},
        {{"--frame-watchdog", "soon"}, nullptr, "--frame-watchdog takes a positive number of seconds, not \"soon\""},
        {{"--snapshot-after", "2", "--debug"}, nullptr, "--snapshot-after needs the path of the PNG file after the seconds"},
        {{"--log-url", "ftp://collector"}, nullptr, "--log-url takes an http(s) URL, not \"ftp://collector\""},
        {{"--crash-host", "http://host/path"}, nullptr, "--crash-host takes http(s)://HOST[:PORT], not \"http://host/path\""},
        {{"--game-time", "--real-time"}, nullptr, "--game-time and --real-time exclude each other"},
        {{"--play", temp.path()}, nullptr, temp.path() + ": is not a file"},
        {{"--play", temp / "missing.txt"}, nullptr, temp / "missing.txt" + ": cannot be read"},
        {{"--play", temp / "backwards.txt"}, nullptr,
         temp / "backwards.txt" + ":2: at 1 comes before line 1's at 2: commands go in time order"},
        {{}, "1024x768@1e9", "LUMORA_SCREEN=\"1024x768@1e9\": no such scale"},
        {{}, "1024x768@0.5", "LUMORA_SCREEN=\"1024x768@0.5\": no such scale"},
        {{}, "100x60", "LUMORA_SCREEN=\"100x60\": no such screen"},
        {{}, "100000x768", "LUMORA_SCREEN=\"100000x768\": no such screen"},
        {{}, "4096x3072@4", "LUMORA_SCREEN=\"4096x3072@4\": too many pixels"},
        {{}, "huge", "LUMORA_SCREEN=\"huge\": expected <long>x<short>[@<scale>][:phone|:tablet]"},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& a : c.arguments) shown += " " + a;
        SCOPED_TRACE(shown + (c.screen ? std::string(" with LUMORA_SCREEN=") + c.screen : ""));
        ScopedEnv screen("LUMORA_SCREEN", c.screen);
        ClientProcess client(c.arguments, temp / "client.log");
        ASSERT_TRUE(client.started());
        EXPECT_EQ(client.waitForExit(30), 2);
        const std::string log = client.log();
        EXPECT_NE(log.find("lumora_client: " + c.message), std::string::npos) << log;
        EXPECT_EQ(log.find("lumora_client: starting"), std::string::npos) << log;
        std::remove((temp / "client.log").c_str());
    }
}

}  // namespace
