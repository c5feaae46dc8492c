#pragma once
// What the window tests share: the application object, a program folder
// of its own for each test, the environment settings, and a watcher that
// answers the message boxes a command shows.

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>
#include <ostream>
#include <memory>
#include <optional>
#include <string>

// Readable Qt values in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '[' << list.join(QStringLiteral("\", \"")).prepend('"').append('"').toStdString() << ']';
}
inline void PrintTo(const QByteArray& bytes, std::ostream* out) { *out << '"' << bytes.toStdString() << '"'; }

namespace window_testing {

inline QApplication& Application()
{
    static int argc = 1;
    static char name[] = "main_window_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Sets an environment variable for one scope and puts the old value back.
class TScopedEnvironment {
public:
    TScopedEnvironment(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            saved_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~TScopedEnvironment()
    {
        if (saved_)
            setenv(name_, saved_->c_str(), 1);
        else
            unsetenv(name_);
    }
    TScopedEnvironment(const TScopedEnvironment&) = delete;
    TScopedEnvironment& operator=(const TScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> saved_;
};

// Closes every message box that comes up while it lives, keeping its text
// and its title.
class TMessageBoxWatcher {
public:
    TMessageBoxWatcher()
    {
        Application();  // the timer needs the application's event loop
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts.append(box->text());
                titles.append(box->windowTitle());
                box->done(QMessageBox::Ok);
            }
        });
        timer_.start();
    }
    QStringList texts;
    QStringList titles;

private:
    QTimer timer_;
};

// A program folder: the window takes the folder of this program file as
// its base folder.
struct TProgramFolder {
    QTemporaryDir dir;
    QString ProgramFile() const { return dir.path() + QStringLiteral("/vistagrab"); }
    QString Path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
};

}  // namespace window_testing
