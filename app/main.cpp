#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kalvenna"));
    QLabel placeholder(QStringLiteral("kalvenna"));
    placeholder.show();
    return app.exec();
}
