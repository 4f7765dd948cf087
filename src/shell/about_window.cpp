/*
 * Builds the frameless About dialog as a single instance held in s_splash. A canvas paints the
 * splash picture, and two labels are filled at construction: one with the version, one copied from
 * the main window's StaticText2[38]. A mouse release on the canvas, or Escape, clears s_splash,
 * ends the dialog and schedules its deletion, so the next instance() call builds a fresh window.
 */
#include "shell/about_window.h"

#include "layout/fonts.h"
#include "platform/pictures.h"
#include "shell/main_wnd.h"
#include "shell/site_settings.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The current dialog or null; cleared on close and in the destructor, so instance() builds a new
// window once one has closed.
splashWND* s_splash = nullptr;

// The canvas draws the splash picture, or nothing when it is missing.
class SplashCanvas : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (const QPixmap* p = tb::TonebenchSplash()) {
            QPainter g(this);
            g.drawPixmap(0, 0, *p);
        }
    }
};

} // namespace

splashWND* splashWND::instance(QWidget* parent)
{
    if (!s_splash)
        s_splash = new splashWND(parent);
    return s_splash;
}

bool splashWND::exists() { return s_splash != nullptr; }

splashWND::splashWND(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    using tb::layout::Face;
    using tb::layout::uiFont;
    setObjectName(QStringLiteral("splashWND"));
    setWindowTitle(QStringLiteral("About Tonebench"));
    setFixedSize(500, 338);

    Canvas1 = new SplashCanvas(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(0, 0, 500, 338);
    Canvas1->installEventFilter(this);

    struct L { int index; int x, y, w, h; int px; const char* design; };
    // Each row gives the label's slot in StaticText1, its geometry, its font pixel size and
    // placeholder text that StaticText1_Open may replace.
    const L labels[] = {{1, 382, 14, 98, 20, 11, "Version 98.6"}, {6, 465, 318, 35, 20, 9, "256"}};
    for (const L& l : labels) {
        auto* label = new QLabel(QString::fromLatin1(l.design), Canvas1);
        label->setObjectName(QStringLiteral("StaticText1"));
        label->setProperty("index", l.index);
        label->setGeometry(l.x, l.y, l.w, l.h);
        label->setFont(uiFont(Face::LucidaGrande, l.px));
        label->setAlignment(Qt::AlignCenter);
        label->setTextFormat(Qt::PlainText);
        // Clicks on the labels close the window as well.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        StaticText1[l.index] = label;
        StaticText1_Open(label, l.index);
    }
}

splashWND::~splashWND()
{
    // Clears the pointer only while it still names this window, since Canvas1_MouseUp may already
    // have cleared it and a newer instance may exist.
    if (s_splash == this)
        s_splash = nullptr;
}

void splashWND::StaticText1_Open(QLabel* label, int index)
{
    if (index == 1) {
        label->setText(QStringLiteral("Version ") + tb::shortVersion());
    } else if (index == 6) {
        // A snapshot of the setup page's "Buffer Size:" value.
        const mainWND* w = mainWND::existing();
        if (w && w->StaticText2[38])
            label->setText(w->StaticText2[38]->text());
    }
}

void splashWND::Canvas1_MouseUp()
{
    // Ends the modal show; the next opening builds a fresh window.
    if (s_splash == this)
        s_splash = nullptr;
    // done() ends exec() with Accepted; deleteLater defers destruction until control is back in
    // the event loop, after this handler has returned.
    done(QDialog::Accepted);
    deleteLater();
}

void splashWND::reject()
{
    // Escape closes it as a click does.
    Canvas1_MouseUp();
}

bool splashWND::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Canvas1) {
        if (event->type() == QEvent::MouseButtonPress)
            return true;  // the mouse-up of the same click follows
        if (event->type() == QEvent::MouseButtonRelease) {
            Canvas1_MouseUp();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
