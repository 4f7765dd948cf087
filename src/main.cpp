#include "shell/app.h"
#include "shell/single_instance.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tonebench"));
    QApplication::setApplicationVersion(QStringLiteral(TONEBENCH_VERSION));
    const QStringList documents = App::documentsFromArguments(QApplication::arguments());
    // One Tonebench per user: a running one takes these files, and this start
    // ends; it never runs as a second Tonebench.
    tb::SingleInstance instance;
    QString message;
    switch (instance.start(documents, &message)) {
    case tb::SingleInstance::Start::HandedOver:
        return 0;
    case tb::SingleInstance::Start::Failed:
        std::fprintf(stderr, "Tonebench: %s\n", qPrintable(message));
        return 1;
    case tb::SingleInstance::Start::First:
        break;
    }
    App app;
    QObject::connect(&instance, &tb::SingleInstance::filesReceived, &app, &App::openHandedOver);
    app.start(documents);
    return QApplication::exec();
}
