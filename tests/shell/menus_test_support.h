#pragma once
// What the menus' tests need besides the window: the addresses handed to the
// desktop, and a hand for the modal windows a command opens.
#include <QApplication>
#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <functional>

namespace tbtest {

// Records every address the program asks the desktop to open, instead of
// opening it.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher()
    {
        for (const char* s : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(s), this, "open");
    }
    ~UrlCatcher() override
    {
        for (const char* s : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
    }
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl& url) { urls << url; }
};

// Runs act once on the first modal window of type T that shows while this
// lives; act must end the window's modal show.
template <class T> class WhenModal {
public:
    explicit WhenModal(std::function<void(T*)> act) : act_(std::move(act))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget()); w && !done) {
                done = true;
                timer_.stop();
                act_(w);
            }
        });
        timer_.start();
    }
    bool done = false;

private:
    std::function<void(T*)> act_;
    QTimer timer_;
};

} // namespace tbtest
