#pragma once
// Processes that the desktop test starts: the X server, the window manager,
// the program under test and the short-lived X tools. Each is ended by its
// own process id, never by name.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using std::chrono::milliseconds;

// Environment overrides; an empty value removes the variable.
using TEnvironment = std::map<std::string, std::string>;

struct TExitStatus {
    bool exited = false;    // ended through exit(), not through a signal
    int code = -1;          // exit code when exited
    int signal = 0;         // the signal that ended it otherwise
    std::string Describe() const;
};

class TChildProcess {
public:
    struct TOptions {
        std::vector<std::string> argv;
        TEnvironment env;
        std::string workDir;   // empty: the test's own
        std::string logPath;   // stdout and stderr go here; empty: /dev/null
    };

    TChildProcess() = default;
    explicit TChildProcess(const TOptions& options);  // throws when it cannot start
    ~TChildProcess();
    TChildProcess(TChildProcess&& other) noexcept;
    TChildProcess& operator=(TChildProcess&& other) noexcept;
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    bool Running();
    // The exit status once the process has ended within the timeout.
    std::optional<TExitStatus> WaitExit(milliseconds timeout);
    // SIGTERM, then SIGKILL after the grace time; reaps the process.
    void Stop(milliseconds grace = milliseconds(3000));

private:
    pid_t pid_ = -1;
    std::optional<TExitStatus> status_;
};

struct TCommandResult {
    TExitStatus status;
    bool timedOut = false;
    std::string out;  // standard output
    bool Ok() const { return !timedOut && status.exited && status.code == 0; }
};

// Runs a command to its end (killed at the timeout) and collects its output.
TCommandResult RunCommand(const std::vector<std::string>& argv, const TEnvironment& env,
                          milliseconds timeout);

// Polls the condition until it holds or the timeout passes.
template <typename Condition>
bool WaitUntil(Condition condition, milliseconds timeout, milliseconds poll = milliseconds(50));
void SleepFor(milliseconds time);

// Processes whose program file or working folder lies inside the folder.
std::vector<pid_t> ProcessesInside(const std::string& folder);

template <typename Condition>
bool WaitUntil(Condition condition, milliseconds timeout, milliseconds poll)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        SleepFor(poll);
    }
}

}  // namespace e2e
