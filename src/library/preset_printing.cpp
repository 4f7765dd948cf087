/*
 * Prints the preset reference sheet and keeps one QPrinter, gPS, between Page Setup and Print.
 * Page Setup replaces that printer every time; printing creates one only when none exists. Both
 * dialogs run through a replaceable PrintDialogs pair. Printing gathers the printable size, the
 * form picture, the device title and each preset's name and amp into a SheetInput.
 * layoutPresetSheet turns that into draw steps, measured with the same fonts later used to paint
 * them in point units.
 */
#include "library/preset_printing.h"

#include "library/preset_sheet.h"
#include "midi/link_status.h"
#include "midi/my_midi_port.h"
#include "library/list_box.h"
#include "layout/fonts.h"
#include "platform/pictures.h"
#include "midi/sysex.h"
#include "shell/main_wnd.h"

#include <QCheckBox>
#include <QDate>
#include <QFontMetricsF>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <memory>

namespace tb {

namespace {

// Null until a page setup is made; owned here.
std::unique_ptr<QPrinter> gPS;

bool systemPageSetup(QPrinter& printer) { return QPageSetupDialog(&printer).exec() == QDialog::Accepted; }
bool systemPrint(QPrinter& printer) { return QPrintDialog(&printer).exec() == QDialog::Accepted; }

PrintDialogs& dialogs()
{
    // A function-local static, set to the system dialogs on first use.
    static PrintDialogs d{systemPageSetup, systemPrint};
    return d;
}

QFont sheetFont(const std::string& family, int size)
{
    // The heading family maps to Lucida Grande and every other family to Arial, so measuring and
    // drawing pick the same fonts.
    return layout::uiFont(family == kSheetHeadingFont ? layout::Face::LucidaGrande : layout::Face::Arial, size);
}

} // namespace

void setPrintDialogs(PrintDialogs d)
{
    // An empty function puts the system dialog back in its place.
    dialogs().pageSetup = d.pageSetup ? std::move(d.pageSetup) : systemPageSetup;
    dialogs().print = d.print ? std::move(d.print) : systemPrint;
}

QPrinter* keptPageSetup() { return gPS.get(); }
void resetPageSetup() { gPS.reset(); }

} // namespace tb

void mainWND::handlePageSetup()
{
    // A new page setup each time; a cancelled dialog leaves none.
    tb::gPS = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!tb::dialogs().pageSetup(*tb::gPS))
        tb::gPS.reset();
}

void mainWND::handlePresetPrinting()
{
    const QString date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (!tb::gPS) {
        // The first print asks for a page setup; cancelled, it is kept anyway.
        tb::gPS = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!tb::dialogs().pageSetup(*tb::gPS))
            return;
    }
    QPrinter& printer = *tb::gPS;
    if (!tb::dialogs().print(printer))
        return;
    // A missing or null form picture stops the print after the print dialog has been accepted.
    const QPixmap* form = tb::PresetSheetMasterBlank();
    if (!form || form->isNull()) {
        tb::showMidiAlert(this, QStringLiteral("The preset sheet form could not be loaded, so nothing was printed."));
        return;
    }

    tb::SheetInput in;
    // The paint rect in points matches the units layoutPresetSheet works in.
    const QRectF points = printer.pageLayout().paintRect(QPageLayout::Point);
    in.pageWidth = int(points.width());
    in.pageHeight = int(points.height());
    in.formWidth = form->width();
    in.formHeight = form->height();
    // The device title comes from a different label for the bass type.
    const auto* title = controlAs<QLabel>(vampType == tb::kVampTypeBass ? QStringLiteral("StaticText6")
                                                                          : QStringLiteral("StaticText5"));
    in.deviceName = title ? title->text().toStdString() : std::string();
    // An unchecked or missing checkbox prints names only.
    in.withAmps = printAMPTypeCB && printAMPTypeCB->isChecked();
    in.date = date.toStdString();
    // Name and amp come as a pair from the list, so a ";" in a name stays put.
    for (int n = 0; n < tb::kPresetCount; ++n) {
        // Presets missing from the list keep the default cell (present false) and print as "No
        // Idea".
        const int row = tb::rowOfPreset(vampListBox, n);
        if (row < 0)
            continue;
        // Columns 2 and 3 hold the preset's name and amp.
        in.cells[std::size_t(n)] = {true, vampListBox->cell(row, 2).toStdString(),
                                    vampListBox->cell(row, 3).toStdString()};
    }
    const auto measure = [](const std::string& family, int size, const std::string& text) {
        return QFontMetricsF(tb::sheetFont(family, size)).horizontalAdvance(QString::fromStdString(text));
    };
    const auto ops = tb::layoutPresetSheet(in, measure);

    QPainter g;
    // If begin fails, nothing is painted and an alert is shown.
    if (!g.begin(&printer)) {
        tb::showMidiAlert(this, QStringLiteral("The preset sheet could not be printed."));
        return;
    }
    // One unit is one point, whatever the printer's resolution.
    g.setWindow(0, 0, in.pageWidth, in.pageHeight);
    // The viewport spans the printable area in device pixels, so the point window scales onto it.
    const QRect pixels = printer.pageLayout().paintRectPixels(printer.resolution());
    g.setViewport(0, 0, pixels.width(), pixels.height());
    for (const tb::SheetDraw& op : ops) {
        if (op.kind == tb::SheetDraw::Kind::Form) {
            // The form's pixel size is painted as points, matching the formWidth and formHeight
            // given to the layout.
            g.drawPixmap(op.x, op.y, *form);
            continue;
        }
        g.setFont(tb::sheetFont(op.family, op.size));
        g.drawText(op.x, op.y, QString::fromStdString(op.text));
    }
    g.end();
}
