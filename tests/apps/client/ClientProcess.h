#pragma once
// The client executable as a child process: its output goes to a log file; it can be
// signalled and waited for with a bound.

#include <linux/futex.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

class ClientProcess {
public:
    // `launcher` runs the client, its path and arguments following its own (a limit, a shell).
    ClientProcess(const std::vector<std::string>& arguments, std::string logPath, const std::vector<std::string>& launcher = {})
        : logPath_(std::move(logPath)) {
        std::vector<std::string> argv = launcher;
        argv.emplace_back(LUMORA_BINARY_DIR "/apps/client/lumora_client");
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<char*> raw;
        for (std::string& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, logPath_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        // No display: the client runs as it does on a server.
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (!std::string_view(*e).starts_with("DISPLAY=") && !std::string_view(*e).starts_with("WAYLAND_DISPLAY="))
                env.emplace_back(*e);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, raw[0], &actions, nullptr, raw.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ClientProcess() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    ClientProcess(const ClientProcess&) = delete;
    ClientProcess& operator=(const ClientProcess&) = delete;

    bool started() const { return pid_ > 0; }
    void signal(int number) {
        if (pid_ > 0 && !exited_) ::kill(pid_, number);
    }
    // Sends a crash signal to the main thread while it waits for its run loop's next turn;
    // false when it was not found waiting within the bound. ThreadSanitizer runs a crash
    // signal's handler at once wherever the thread is, also inside its own runtime holding a
    // lock that the handler's writes then wait for: the client hung instead of crashing
    // (google/sanitizers#1540). In a condition wait the thread holds none of them.
    bool crashWhileWaiting(int number, double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (pid_ > 0 && !exited_ && std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            rusage usage{};
            if (::kill(pid_, SIGSTOP) != 0 || ::wait4(pid_, &status, WUNTRACED, &usage) != pid_) return false;
            if (!WIFSTOPPED(status)) {
                recordExit(status, usage);
                return false;
            }
            const bool waiting = mainThreadInConditionWait();
            if (waiting) ::syscall(SYS_tgkill, pid_, pid_, number);
            ::kill(pid_, SIGCONT);
            if (waiting) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(7));
        }
        return false;
    }
    // The exit status, or -1 when it did not exit in time.
    int waitForExit(double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (pid_ > 0 && !exited_) {
            int status = 0;
            rusage usage{};
            const pid_t done = ::wait4(pid_, &status, WNOHANG, &usage);
            if (done == pid_) {
                recordExit(status, usage);
                break;
            }
            if (std::chrono::steady_clock::now() > deadline) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return exited_ ? status_ : -1;
    }
    // The largest resident size it reached, once it exited.
    long peakKilobytes() const { return peakKilobytes_; }
    std::string log() const {
        std::ifstream in(logPath_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    void recordExit(int status, const rusage& usage) {
        exited_ = true;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        peakKilobytes_ = usage.ru_maxrss;
    }
    // Of a stopped process: its main thread is blocked in a futex wait of a condition variable
    // (or semaphore), which glibc makes with FUTEX_WAIT_BITSET and the sanitizers' own locks not.
    bool mainThreadInConditionWait() const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) + "/syscall");
        long number = -1;
        std::string address, operation;
        if (!(in >> number >> address >> operation) || number != SYS_futex) return false;
        const long op = std::stol(operation, nullptr, 16);
        return (op & FUTEX_CMD_MASK) == FUTEX_WAIT_BITSET;
    }

    std::string logPath_;
    pid_t pid_ = -1;
    bool exited_ = false;
    int status_ = -1;
    long peakKilobytes_ = 0;
};
