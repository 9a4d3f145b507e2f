// The yardstick for the program's start: the least a Qt Widgets program does to show a window with
// Chinese text.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("经济法基础"));
    label.resize(320, 120);
    label.show();
    return QApplication::exec();
}
