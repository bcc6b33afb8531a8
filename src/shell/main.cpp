#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kestrix");
    QMainWindow window;
    window.setWindowTitle("KESTRIX");
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
