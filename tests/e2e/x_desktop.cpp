/*
 * Runs a private X display with a window manager and drives the windows on it through command line
 * tools. StartServer comes first, since it picks the display that everything else talks to;
 * StartWindowManager follows, and then windows can be found, activated, typed into, clicked and
 * photographed. Window ids are passed around as the text xdotool prints. Most actions throw when
 * their tool fails, while the searching methods report an empty result.
 */
#include "tests/e2e/x_desktop.h"

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kFirstDisplay = 64;
constexpr int kLastDisplay = 127;

// Either trace is enough to pass over a number: the lock file or the socket. This is only a first
// filter, as another server can still take the number afterwards; Xvfb then ends and StartServer
// goes on to the next.
bool DisplayLooksTaken(int number)
{
    const std::string n = std::to_string(number);
    return fs::exists("/tmp/.X" + n + "-lock") || fs::exists("/tmp/.X11-unix/X" + n);
}

bool OnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // Empty PATH entries are skipped, although a shell would read them as the current folder.
        if (!dir.empty() && ::access((fs::path(dir) / program).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

}  // namespace

TXDesktop::~TXDesktop()
{
    windowManager_.Stop();
    server_.Stop();
}

// Failure to get a display is reported through why and false, not by an exception. The pointer
// must be valid; on success its text is left alone.
bool TXDesktop::StartServer(std::string* why)
{
    if (!OnPath("Xvfb")) {
        *why = "Xvfb is not installed (scripts/install-deps.sh installs it)";
        return false;
    }
    std::string reasons;
    for (int number = kFirstDisplay; number <= kLastDisplay; ++number) {
        if (DisplayLooksTaken(number))
            continue;
        const std::string display = ":" + std::to_string(number);
        TChildProcess server({{"Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                               "-noreset"},
                              {},
                              "",
                              ""});
        const bool up = WaitUntil(
            [&] {
                // An ended server also stops the wait, so a failed start does not cost the full
                // ten seconds. That is why Running() is asked again after the wait.
                if (!server.Running())
                    return true;
                // The socket is checked first because it is cheap; xdpyinfo then proves that the
                // server really answers.
                return fs::exists("/tmp/.X11-unix/X" + std::to_string(number))
                    && RunCommand({"xdpyinfo", "-display", display}, {}, milliseconds(3000)).Ok();
            },
            milliseconds(10000), milliseconds(100));
        if (up && server.Running()) {
            display_ = display;
            // Ownership moves to the member only now, so a failed attempt never replaces it.
            server_ = std::move(server);
            return true;
        }
        reasons += " " + display + (server.Running() ? " (no answer)" : " (ended at start)");
        server.Stop();
        // An entry such as " :64 (ended at start)" has 21 characters, so ten of them, 210 in all,
        // end the search. With " (no answer)" it takes thirteen.
        if (reasons.size() > 200)
            break;  // a server that fails this often will not start anywhere
    }
    *why = "no Xvfb display could be started:" + reasons;
    return false;
}

void TXDesktop::StartWindowManager(const std::string& stateFolder)
{
    if (!OnPath("openbox"))
        throw std::runtime_error("openbox is not installed (scripts/install-deps.sh installs it)");
    TEnvironment env = Environment();
    // Folders of its own keep the window manager away from the settings and caches of the user who
    // runs the test.
    for (const char* kind : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) {
        const fs::path folder = fs::path(stateFolder) / kind;
        fs::create_directories(folder);
        env[kind] = folder.string();
    }
    windowManager_ = TChildProcess({{"openbox", "--sm-disable"}, env, stateFolder,
                                    (fs::path(stateFolder) / "openbox.log").string()});
    const bool managing = WaitUntil(
        [&] {
            const auto r = RunCommand({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, env,
                                      milliseconds(3000));
            // The text is checked besides the exit status, because xprop can end normally when the
            // root window lacks the property. A window manager sets it once it has taken charge.
            return r.Ok() && r.out.find("window id") != std::string::npos;
        },
        milliseconds(10000), milliseconds(100));
    if (!managing || !windowManager_.Running())
        throw std::runtime_error("the window manager did not come up on " + display_);
}

TCommandResult TXDesktop::Xdotool(const std::vector<std::string>& args, milliseconds timeout) const
{
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunCommand(argv, Environment(), timeout);
}

void TXDesktop::Require(const TCommandResult& result, const std::string& what) const
{
    if (!result.Ok())
        throw std::runtime_error(what + " failed: " + result.status.Describe()
                                 + (result.timedOut ? " (timed out)" : ""));
}

// The exit status is ignored on purpose: xdotool search also fails when nothing matches, and here
// that simply means an empty list.
std::vector<std::string> TXDesktop::FindWindows(const std::string& titleRegex) const
{
    return Lines(Xdotool({"search", "--onlyvisible", "--name", titleRegex}).out);
}

// Gives the first match if there are several, and nothing when the time runs out.
std::optional<std::string> TXDesktop::WaitForWindow(const std::string& titleRegex,
                                                    milliseconds timeout) const
{
    std::optional<std::string> found;
    WaitUntil(
        [&] {
            const auto windows = FindWindows(titleRegex);
            if (!windows.empty())
                found = windows.front();
            return found.has_value();
        },
        timeout, milliseconds(100));
    return found;
}

std::string TXDesktop::WindowTitle(const std::string& window) const
{
    auto r = Xdotool({"getwindowname", window});
    Require(r, "xdotool getwindowname");
    while (!r.out.empty() && (r.out.back() == '\n' || r.out.back() == '\r'))
        r.out.pop_back();
    return r.out;
}

QRect TXDesktop::WindowRect(const std::string& window) const
{
    // xwininfo, not xdotool: under a reparenting window manager xdotool's
    // geometry adds the frame's offset a second time.
    const auto r = RunCommand({"xwininfo", "-id", window}, Environment(), milliseconds(10000));
    Require(r, "xwininfo");
    const auto valueOf = [&](const std::string& key) {
        const auto at = r.out.find(key);
        if (at == std::string::npos)
            throw std::runtime_error("xwininfo tells no " + key);
        // stoi skips the blanks after the key and stops at the line end, so "Width: 640" gives
        // 640. The capital W matters: it keeps "Border width:" from matching.
        return std::stoi(r.out.substr(at + key.size()));
    };
    return QRect(valueOf("Absolute upper-left X:"), valueOf("Absolute upper-left Y:"),
                 valueOf("Width:"), valueOf("Height:"));
}

std::string TXDesktop::ActiveWindow() const
{
    const auto lines = Lines(Xdotool({"getactivewindow"}).out);
    return lines.empty() ? std::string() : lines.front();
}

bool TXDesktop::Activate(const std::string& window) const
{
    Xdotool({"windowactivate", "--sync", window}, milliseconds(5000));
    // The command's own result is not used; what counts is which window is active afterwards. The
    // ids are compared as text, so window must be decimal as FindWindows returns it: "0x1400003"
    // would not equal "20971523".
    return ActiveWindow() == window;
}

// Takes several keys separated by blanks and presses them in order: "ctrl+a Delete" becomes two
// arguments.
void TXDesktop::Key(const std::string& keys) const
{
    std::vector<std::string> args{"key", "--clearmodifiers"};
    for (auto& k : Words(keys))
        args.push_back(k);
    Require(Xdotool(args), "xdotool key " + keys);
}

void TXDesktop::Type(const std::string& text) const
{
    // At 40 ms a character, the limit of 30 seconds leaves room for about 750 characters.
    Require(Xdotool({"type", "--delay", "40", text}, milliseconds(30000)), "xdotool type");
}

// Coordinates are those of the whole screen, as in WindowRect: a spot at (20, 10) in a window at
// (100, 50) is clicked at (120, 60).
void TXDesktop::Click(int x, int y, int button) const
{
    // No --sync: it waits for a motion, and there is none when the pointer
    // stands there already. The server keeps the motion before the click.
    Require(Xdotool({"mousemove", std::to_string(x), std::to_string(y), "click",
                     std::to_string(button)}),
            "xdotool click");
}

QImage TXDesktop::Screenshot(const std::string& pngPath) const
{
    // The "png:" prefix fixes the format whatever extension the path has. The file stays on disk
    // after the call.
    const auto r = RunCommand({"import", "-window", "root", "png:" + pngPath}, Environment(),
                              milliseconds(20000));
    Require(r, "import -window root");
    QImage shot(QString::fromStdString(pngPath));
    if (shot.isNull())
        throw std::runtime_error("cannot read the screenshot " + pngPath);
    return shot.convertToFormat(QImage::Format_RGB32);
}

}  // namespace e2e
