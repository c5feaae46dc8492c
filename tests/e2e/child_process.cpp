/*
 * Starts child processes with fork and execve and collects how they ended. Both ways in, the
 * TChildProcess constructor and RunCommand, resolve the program and build its argument and
 * environment arrays before fork, then let ExecInChild set up the child. The parent learns of the
 * end through waitpid. Running polls it without blocking and stores the status, and WaitExit and
 * Stop build on Running. RunCommand instead reads a pipe to its end and then blocks until the
 * child is reaped.
 */
#include "tests/e2e/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace e2e {
namespace {

namespace fs = std::filesystem;

// Splits waitpid's packed value: exit(3) gives exited with code 3, while a SIGKILL leaves exited
// false and code at -1 and sets signal to 9.
TExitStatus DecodeWaitStatus(int raw)
{
    TExitStatus status;
    if (WIFEXITED(raw)) {
        status.exited = true;
        status.code = WEXITSTATUS(raw);
    } else if (WIFSIGNALED(raw)) {
        status.signal = WTERMSIG(raw);
    }
    return status;
}

// Everything the child needs, built before fork: after fork only
// async-signal-safe calls are allowed, since the test has other threads.
struct TExecImage {
    // These strings own the characters that argv and envp point to, so they must stay unchanged,
    // and the object in place, until execve.
    std::vector<std::string> argvText;
    std::vector<std::string> envText;
    std::vector<char*> argv;
    std::vector<char*> envp;

    TExecImage(const std::vector<std::string>& args, const TEnvironment& overrides)
        : argvText(args)
    {
        std::map<std::string, std::string> merged;
        // The inherited variables go in first and the overrides after them, so an override wins.
        // Only the first '=' splits an entry: "A=b=c" becomes A with the value "b=c".
        for (char** entry = environ; *entry; ++entry) {
            const std::string text = *entry;
            const auto eq = text.find('=');
            if (eq != std::string::npos)
                merged[text.substr(0, eq)] = text.substr(eq + 1);
        }
        for (const auto& [name, value] : overrides) {
            if (value.empty())
                merged.erase(name);
            else
                merged[name] = value;
        }
        for (const auto& [name, value] : merged)
            envText.push_back(name + "=" + value);
        // Pointers are taken only once the string vectors are complete, since a growing vector
        // would move its strings and leave the pointers dangling.
        for (auto& a : argvText)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : envText)
            envp.push_back(e.data());
        envp.push_back(nullptr);
    }
};

// Searches PATH the way execvp does, but before fork.
std::string ResolveProgram(const std::string& name, const TEnvironment& overrides)
{
    // A name with a slash is used as it stands, so a relative one is resolved by execve after the
    // child has changed to its working folder.
    if (name.find('/') != std::string::npos)
        return name;
    std::string path;
    if (auto it = overrides.find("PATH"); it != overrides.end())
        path = it->second;
    else if (const char* p = std::getenv("PATH"))
        path = p;
    std::size_t begin = 0;
    // The "<=" lets a trailing colon count as one last empty entry, which stands for the current
    // folder. With "/usr/bin:/bin", begin goes 0, 9, 14 and the loop ends, as the size is 13.
    while (begin <= path.size()) {
        const auto end = std::min(path.find(':', begin), path.size());
        const fs::path candidate = fs::path(path.substr(begin, end - begin)) / name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
        begin = end + 1;
    }
    return name;
}

// Runs only in the forked child and must not return, or a second copy of the test would go on.
// Failed setup ends with 126 and a failed execve with 127, through _exit so that no exit handlers
// of the test run.
[[noreturn]] void ExecInChild(const std::string& program, TExecImage& image, const char* workDir,
                              int outFd, int errFd, pid_t parent)
{
    ::setpgid(0, 0);  // keep terminal signals meant for the test away
    // A test killed at its timeout leaves no X server or program behind.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have died between fork and prctl, in which case no death signal would ever
    // come. A changed parent id reveals that.
    if (::getppid() != parent)
        ::_exit(126);
    if (workDir && ::chdir(workDir) != 0)
        ::_exit(126);
    const int nullIn = ::open("/dev/null", O_RDONLY);
    if (nullIn >= 0)
        ::dup2(nullIn, STDIN_FILENO);
    // dup2 clears close-on-exec on the copy, so the new program keeps the standard descriptors
    // while the originals opened with O_CLOEXEC close.
    if (outFd >= 0)
        ::dup2(outFd, STDOUT_FILENO);
    if (errFd >= 0)
        ::dup2(errFd, STDERR_FILENO);
    ::execve(program.c_str(), image.argv.data(), image.envp.data());
    ::_exit(127);
}

}  // namespace

std::string TExitStatus::Describe() const
{
    if (exited)
        return "exit code " + std::to_string(code);
    if (signal)
        return std::string("signal ") + ::strsignal(signal);
    return "no exit status";
}

// Throws only for what fails in the parent. A program that cannot be executed shows up later as
// exit code 127, and an unusable working folder as 126.
TChildProcess::TChildProcess(const TOptions& options)
{
    if (options.argv.empty())
        throw std::invalid_argument("no program to start");
    const std::string program = ResolveProgram(options.argv.front(), options.env);
    TExecImage image(options.argv, options.env);
    int logFd = ::open(options.logPath.empty() ? "/dev/null" : options.logPath.c_str(),
                       O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (logFd < 0)
        throw std::runtime_error("cannot open " + options.logPath + ": " + std::strerror(errno));
    const char* workDir = options.workDir.empty() ? nullptr : options.workDir.c_str();
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0)
        ExecInChild(program, image, workDir, logFd, logFd, parent);
    ::close(logFd);
    if (pid_ < 0)
        throw std::runtime_error(std::string("fork failed: ") + std::strerror(errno));
}

TChildProcess::~TChildProcess() { Stop(); }

TChildProcess::TChildProcess(TChildProcess&& other) noexcept
    : pid_(other.pid_), status_(other.status_)
{
    // Without this the moved-from object's destructor would stop the process that now belongs to
    // this one.
    other.pid_ = -1;
}

TChildProcess& TChildProcess::operator=(TChildProcess&& other) noexcept
{
    if (this != &other) {
        // The process held so far is ended first, because its id is about to be overwritten and
        // nothing else could reap it.
        Stop();
        pid_ = other.pid_;
        status_ = other.status_;
        other.pid_ = -1;
    }
    return *this;
}

// More than a query: the call that notices the end also reaps the process and stores its status. A
// waitpid error counts as not running and leaves the status empty.
bool TChildProcess::Running()
{
    if (pid_ <= 0 || status_)
        return false;
    int raw = 0;
    const pid_t r = ::waitpid(pid_, &raw, WNOHANG);
    if (r == pid_) {
        status_ = DecodeWaitStatus(raw);
        return false;
    }
    return r == 0;
}

// Empty on a timeout and also when no process was started. Once stored, the status is returned at
// once by later calls.
std::optional<TExitStatus> TChildProcess::WaitExit(milliseconds timeout)
{
    WaitUntil([this] { return !Running(); }, timeout, milliseconds(20));
    return status_;
}

void TChildProcess::Stop(milliseconds grace)
{
    if (!Running())
        return;
    ::kill(pid_, SIGTERM);
    if (WaitExit(grace))
        return;
    ::kill(pid_, SIGKILL);
    WaitExit(milliseconds(5000));
}

TCommandResult RunCommand(const std::vector<std::string>& argv, const TEnvironment& env,
                          milliseconds timeout)
{
    TCommandResult result;
    // The untouched result has exited false, so Ok() is false for an empty command.
    if (argv.empty())
        return result;
    const std::string program = ResolveProgram(argv.front(), env);
    TExecImage image(argv, env);
    int pipeFds[2];
    // Close-on-exec keeps the write end out of programs started meanwhile, which would otherwise
    // hold the pipe open and delay its end.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    const int nullErr = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0)
        ExecInChild(program, image, nullptr, pipeFds[1], nullErr, parent);
    ::close(pipeFds[1]);
    if (nullErr >= 0)
        ::close(nullErr);
    if (pid < 0) {
        ::close(pipeFds[0]);
        throw std::runtime_error("fork failed");
    }

    // One deadline covers all the reads, so a command that keeps printing cannot extend its time.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timedOut = true;
            break;
        }
        pollfd p{pipeFds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            continue;
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        // Zero means that every write end is closed, normally because the command has ended.
        if (n <= 0)
            break;
        result.out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    if (result.timedOut)
        ::kill(pid, SIGKILL);
    int raw = 0;
    while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    result.status = DecodeWaitStatus(raw);
    return result;
}

void SleepFor(milliseconds time) { std::this_thread::sleep_for(time); }

std::vector<pid_t> ProcessesInside(const std::string& folder)
{
    std::vector<pid_t> found;
    std::error_code ec;
    // The links under /proc hold resolved paths, so the folder is resolved too before comparing.
    const fs::path root = fs::weakly_canonical(folder, ec);
    const auto inside = [&](const fs::path& p) {
        // Compares path components, not text: for the root /tmp/a, /tmp/a/b gives "b" and is
        // inside, while /tmp/ab gives "../ab" and is not.
        const auto rel = p.lexically_relative(root);
        return !rel.empty() && *rel.begin() != "..";
    };
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // A link that cannot be read, such as that of a process which has just ended or belongs to
        // another user, counts as not inside.
        std::error_code linkError;
        const fs::path exe = fs::read_symlink(entry.path() / "exe", linkError);
        const bool exeInside = !linkError && inside(exe);
        const fs::path cwd = fs::read_symlink(entry.path() / "cwd", linkError);
        const bool cwdInside = !linkError && inside(cwd);
        if (exeInside || cwdInside)
            found.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return found;
}

}  // namespace e2e
