// The yardstick of the start-up benchmark: a bare Qt Widgets program showing one window with one
// label, nothing else.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Bare window"));
    label.setWindowTitle(QStringLiteral("Bare Window"));
    label.resize(300, 120);
    label.show();
    return QApplication::exec();
}
