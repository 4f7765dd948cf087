#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle("Tonebench");
    w.setFixedSize(932, 652);
    w.show();
    return app.exec();
}
