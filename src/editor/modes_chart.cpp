#include "editor/modes_chart.h"

#include "layout/fonts.h"
#include "platform/pictures.h"
#include "shell/helpers.h"

#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace tb {
namespace {

// vampCANVAS: the chart as its backdrop; a press anywhere hides the window.
class ChartCanvas : public QWidget {
public:
    ChartCanvas(QWidget* parent, const QPixmap* chart) : QWidget(parent), chart_(chart)
    {
        setObjectName(QStringLiteral("vampCANVAS"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter g(this);
        g.fillRect(rect(), Qt::white);
        if (chart_)
            g.drawPixmap(0, 0, *chart_);
    }
    void mousePressEvent(QMouseEvent*) override { window()->hide(); }

private:
    const QPixmap* chart_;
};

class ChartWindow : public QDialog {
public:
    ChartWindow(QWidget* parent, ModesChart which) : QDialog(parent)
    {
        setObjectName(QStringLiteral("vampInfoWND"));
        setWindowTitle(QStringLiteral("Vamp Info"));
        // No close, minimise or maximise buttons: a click on the chart closes it.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        const bool bass = which == ModesChart::Bass;
        // The guitar chart is wider and 16 pixels less tall.
        const QSize size = bass ? QSize(660, 374) : QSize(689, 358);
        setFixedSize(size);
        auto* title = new QLabel(QStringLiteral("Operation Modes"), this);
        title->setObjectName(QStringLiteral("StaticText1"));
        title->setFont(layout::uiFont(layout::Face::LucidaGrande, 16));
        title->setAlignment(Qt::AlignCenter);
        title->setGeometry(20, 6, size.width() - 40, 20);
        auto* canvas = new ChartCanvas(this, bass ? BassVAMPMode() : VAMPmode());
        canvas->setGeometry(0, 30, size.width(), size.height() - 30);
    }
};

} // namespace

void showModesChart(QWidget* parent, ModesChart which)
{
    ChartWindow chart(parent, which);
    // Returns when the click on the chart has hidden the window.
    gCenterAllWindow(&chart, parent, true);
}

} // namespace tb
