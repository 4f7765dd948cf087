#include "shell/app.h"
#include "shell/single_instance.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tonebench"));
    QApplication::setApplicationVersion(QStringLiteral(TONEBENCH_VERSION));
    const QStringList documents = App::documentsFromArguments(QApplication::arguments());
    // One Tonebench per user: a running one takes these files, and this start ends.
    const QString socket = tb::instanceSocketName();
    if (tb::SingleInstance::handOver(socket, documents))
        return 0;
    App app;
    tb::SingleInstance instance;
    instance.listen(socket);
    QObject::connect(&instance, &tb::SingleInstance::filesReceived, &app, &App::openHandedOver);
    app.start(documents);
    return QApplication::exec();
}
