/*
 * A modal chart window opened by the main window's info button. The dialog holds a title label and
 * a ChartCanvas that paints the dialog's own backdrop pixmap. An event filter on the canvas turns
 * any mouse press into vampCANVAS_MouseDown, which hides the window. mainWND::infoButton_Action
 * builds a fresh window for each click, sizes it for the chosen family and sets its backdrop. It
 * then shows it through gCenterAllWindow and deletes it when that call returns.
 */
#include "editor/vamp_info_wnd.h"

#include "layout/fonts.h"
#include "platform/pictures.h"
#include "shell/helpers.h"
#include "shell/main_wnd.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Bass chart window size; the canvas starts below a 30-pixel title band.
constexpr int kWidth = 660;
constexpr int kHeight = 374;
constexpr int kCanvasTop = 30;
// The guitar chart is wider and a little lower.
constexpr int kGuitarWidth = 689;
// Subtracted from the constructed height: 374 - 16 gives the guitar window's 358.
constexpr int kGuitarHeightLess = 16;

class ChartCanvas : public QWidget {
public:
    ChartCanvas(vampInfoWND* owner, QWidget* parent) : QWidget(parent), owner_(owner) { setFocusPolicy(Qt::NoFocus); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter g(this);
        // The window colour goes down first, so a missing pixmap or an area it does not cover is
        // still painted.
        g.fillRect(rect(), palette().window());
        if (!owner_->backdrop().isNull())
            g.drawPixmap(0, 0, owner_->backdrop());
    }

private:
    vampInfoWND* owner_;
};

} // namespace

vampInfoWND::vampInfoWND(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("vampInfoWND"));
    setWindowTitle(QStringLiteral("Vamp Info"));
    // A modal frame without close, minimise or zoom buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    resize(kWidth, kHeight);
    setFixedSize(kWidth, kHeight);
    StaticText1 = new QLabel(QStringLiteral("Operation Modes"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(20, 6, 620, 20);
    StaticText1->setAlignment(Qt::AlignCenter);
    StaticText1->setFont(tb::layout::uiFont(tb::layout::Face::LucidaGrande, 16));
    // The canvas reads the backdrop through this dialog, and as a child it is destroyed with it.
    vampCANVAS = new ChartCanvas(this, this);
    vampCANVAS->setObjectName(QStringLiteral("vampCANVAS"));
    vampCANVAS->setGeometry(0, kCanvasTop, kWidth, kHeight - kCanvasTop);
    // Presses on the canvas are caught in eventFilter instead of in a canvas handler.
    vampCANVAS->installEventFilter(this);
}

void vampInfoWND::setBackdrop(const QPixmap* picture)
{
    // The pixmap is copied, so the caller's picture need not stay alive; null clears the chart.
    backdrop_ = picture ? *picture : QPixmap();
    vampCANVAS->update();
}

bool vampInfoWND::vampCANVAS_MouseDown(int, int)
{
    hide();
    return false;
}

void vampInfoWND::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The title keeps its margins; the chart fills the rest.
    StaticText1->setGeometry(20, 6, width() - 40, 20);
    // Needed because infoButton_Action resizes the window for the guitar chart after construction.
    vampCANVAS->setGeometry(0, kCanvasTop, width(), height() - kCanvasTop);
}

bool vampInfoWND::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == vampCANVAS && event->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(event);
        vampCANVAS_MouseDown(m->position().toPoint().x(), m->position().toPoint().y());
        // Returning true consumes the press, so the canvas gets no further handling of it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void mainWND::infoButton_Action(int index)
{
    // Only 0 (bass) and 1 (guitar) open a chart; any other index does nothing.
    if (index != 0 && index != 1)
        return;
    // A new window each time, so every showing starts from the design size.
    auto* chart = new vampInfoWND(this);
    chart->hide();
    if (index == 1) {
        const int h = chart->height() - kGuitarHeightLess;
        chart->setFixedSize(kGuitarWidth, h);
        chart->setBackdrop(tb::VAMPmode());
    } else {
        chart->setBackdrop(tb::BassVAMPMode());
    }
    // The delete that follows relies on this call returning only once the click has hidden the
    // window.
    gCenterAllWindow(chart, this, true);
    delete chart;
}
