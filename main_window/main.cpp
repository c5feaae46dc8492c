#include <QApplication>

#include <memory>

#include "main_window/form_main.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The window is built from its form and runs FormCreate before it is
    // shown; it sets FormMain itself.
    auto window = std::make_unique<TFormMain>();
    window->show();
    return application.exec();
}
