#include "shell/app.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tonebench"));
    QApplication::setApplicationVersion(QStringLiteral(TONEBENCH_VERSION));
    App app;
    app.start(App::documentsFromArguments(QApplication::arguments()));
    return QApplication::exec();
}
