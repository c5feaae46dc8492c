#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vistagrab Ver " VISTAGRAB_VERSION));
    window.resize(812, 500);
    window.show();
    return app.exec();
}
