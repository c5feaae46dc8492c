#pragma once
// A private X desktop for the test: Xvfb on a free display with a window
// manager, so windows get frames, focus and Alt+F4 as on a user's desktop,
// and the X tools (xdotool, import) that act as the user's hands and eyes.

#include <QImage>
#include <QRect>

#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/child_process.h"

namespace e2e {

class TXDesktop {
public:
    TXDesktop() = default;
    ~TXDesktop();
    TXDesktop(const TXDesktop&) = delete;
    TXDesktop& operator=(const TXDesktop&) = delete;

    // Starts Xvfb on the first display from 64 up that comes up. False (with
    // the reasons in why) when no X server can be started at all.
    bool StartServer(std::string* why);
    // Starts the window manager with its state (log, cache) in the folder and
    // the system's own settings, and waits until it manages the screen.
    void StartWindowManager(const std::string& stateFolder);

    const std::string& Display() const { return display_; }
    TEnvironment Environment() const { return {{"DISPLAY", display_}}; }

    TCommandResult Xdotool(const std::vector<std::string>& args,
                           milliseconds timeout = milliseconds(10000)) const;
    // Visible top-level windows whose title matches the regular expression.
    std::vector<std::string> FindWindows(const std::string& titleRegex) const;
    std::optional<std::string> WaitForWindow(const std::string& titleRegex,
                                             milliseconds timeout) const;
    std::string WindowTitle(const std::string& window) const;
    // The window's client area in screen coordinates.
    QRect WindowRect(const std::string& window) const;
    std::string ActiveWindow() const;
    bool Activate(const std::string& window) const;

    void Key(const std::string& keys) const;
    void Type(const std::string& text) const;
    void Click(int x, int y, int button = 1) const;

    // The whole screen through ImageMagick's import, also kept as PNG.
    QImage Screenshot(const std::string& pngPath) const;

private:
    void Require(const TCommandResult& result, const std::string& what) const;

    std::string display_;
    TChildProcess server_;
    TChildProcess windowManager_;
};

}  // namespace e2e
