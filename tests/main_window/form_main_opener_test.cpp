// The folder commands when the desktop has no opener to start: the status
// says so instead of nothing happening.

#include <gtest/gtest.h>

#include <QDir>
#include <QListWidget>

#include <memory>

#include "main_window/form_main.h"
#include "platform/shell_open.h"
#include "tests/main_window/window_fixture.h"

namespace {

using namespace window_testing;

TEST(FormMainOpener, StatusSaysWhenNoOpenerCouldBeStarted)
{
    Application();
    TProgramFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.Path(QStringLiteral("sky"))));
    TScopedEnvironment path("PATH", "/nonexistent");
    TFormMain form(folder.ProgramFile());
    form.PageControl1->setCurrentWidget(form.TabSheet2);
    ASSERT_EQ(form.ListBox1->count(), 1);
    form.ListBox1->setCurrentRow(0);

    form.ActionOpen->trigger();
    EXPECT_EQ(form.StatusText(), NoOpenerText(folder.Path(QStringLiteral("sky"))));

    // Before any slide show there is no picture to open, so nothing to say.
    form.ActionOpenImageExecute(nullptr);
    EXPECT_EQ(form.StatusText(), NoOpenerText(folder.Path(QStringLiteral("sky"))));
}

}  // namespace
