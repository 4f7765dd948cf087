// Draws Tonebench's own pictures into a Resources folder, under the file names
// the program loads them by. Run at build time, headless.
//   make_pictures <output folder> [icon file]
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdio>
#include <functional>

namespace {

// Pixel sizes keep the text the same size in the images whatever the screen; DejaVu Sans is asked
// for first, a generic sans serif after it.
QFont font(int px, bool bold = false)
{
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// Quality 95 only matters for lossy formats such as the two JPG files; a failed write is reported
// and returned, so main goes on with the other pictures and still exits with 1.
bool save(const QString& dir, const QString& name, const QImage& img, const char* format)
{
    const QString path = QDir(dir).filePath(name);
    if (!img.save(path, format, 95)) {
        std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QImage canvas(int w, int h, QColor bg = Qt::white)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(bg);
    return img;
}

// An amplifier front: a dark box with a grille or panel, knobs and a name.
QImage device(int w, int h, const QString& name, bool rack, QColor face)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(2, 2, w - 4, h - 4);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(face);
    p.drawRoundedRect(box, 6, 6);
    // Non-rack fronts taller than 60 get a grille in their lower half; all four non-rack fronts
    // main draws, 64 to 116 high, qualify.
    if (!rack && h > 60) {
        // Grille below the control panel.
        const QRectF grille(8, h * 0.45, w - 16, h * 0.5 - 8);
        p.setBrush(QColor(60, 60, 60));
        p.drawRoundedRect(grille, 3, 3);
        p.setPen(QPen(QColor(90, 90, 90), 1));
        for (qreal x = grille.left() + 4; x < grille.right(); x += 6)
            p.drawLine(QPointF(x, grille.top() + 2), QPointF(x, grille.bottom() - 2));
    }
    const int knobs = rack ? 8 : 5;
    // Racks and short fronts put the knob row at 62% of the height, tall fronts at 30%, above the
    // grille: 128x64 gives 19.2.
    const qreal knobY = rack ? h * 0.62 : (h > 60 ? h * 0.30 : h * 0.62);
    // The radius is the smaller of a quarter knob spacing and 9% of the height, at least 2.5: for
    // 128x64 with five knobs, 128/20 = 6.4 against 5.76, so 5.76.
    const qreal r = qMax(2.5, qMin(w / (knobs * 4.0), h * 0.09));
    for (int i = 0; i < knobs; ++i) {
        // Knobs start at 40% of the width and step by 55% of it over the knob count: for width
        // 128, x runs from 51.2 in steps of 14.08 to 107.52.
        const qreal x = w * 0.40 + i * (w * 0.55 / knobs);
        p.setPen(QPen(QColor(20, 20, 20), 1));
        p.setBrush(QColor(200, 200, 200));
        p.drawEllipse(QPointF(x, knobY), r, r);
    }
    p.setPen(QColor(245, 245, 245));
    // The name font is a fifth of the height kept within 8 to 14 pixels: 44 high gives 8, 64 gives
    // 12, 116 gives 14.
    p.setFont(font(qMax(8, qMin(14, h / 5)), true));
    p.drawText(QRectF(10, 4, w * 0.38, rack ? h - 8 : h * 0.4), Qt::AlignLeft | Qt::AlignVCenter, name);
    return img;
}

// Drawn on a 128-unit grid scaled by s = size/128, so one drawing serves every size; main and the
// splash both ask for 128, where s is 1.
QImage appIcon(int size)
{
    QImage img = canvas(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 128.0;
    QLinearGradient g(0, 0, 0, size);
    g.setColorAt(0, QColor(70, 80, 100));
    g.setColorAt(1, QColor(25, 30, 40));
    p.setBrush(g);
    p.setPen(QPen(QColor(15, 15, 20), 3 * s));
    p.drawRoundedRect(QRectF(8 * s, 20 * s, 112 * s, 88 * s), 12 * s, 12 * s);
    p.setBrush(QColor(60, 60, 60));
    p.drawRoundedRect(QRectF(18 * s, 58 * s, 92 * s, 40 * s), 4 * s, 4 * s);
    for (int i = 0; i < 4; ++i) {
        p.setBrush(QColor(230, 180, 60));
        p.drawEllipse(QPointF((30 + i * 23) * s, 40 * s), 7 * s, 7 * s);
    }
    p.setPen(QColor(240, 240, 240));
    p.setFont(font(int(22 * s), true));
    p.drawText(QRectF(18 * s, 58 * s, 92 * s, 40 * s), Qt::AlignCenter, QStringLiteral("TB"));
    return img;
}

QImage hdIcon()
{
    QImage img = canvas(64, 64);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(70, 70, 80), 2));
    QLinearGradient g(0, 10, 0, 54);
    g.setColorAt(0, QColor(210, 214, 222));
    g.setColorAt(1, QColor(150, 156, 168));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(6, 14, 52, 36), 5, 5);
    p.setBrush(QColor(110, 116, 128));
    p.drawEllipse(QPointF(22, 32), 10, 10);
    p.setBrush(QColor(60, 200, 90));
    p.drawEllipse(QPointF(48, 42), 3, 3);
    return img;
}

// Built without canvas: the gradient fillRect covers every pixel of the 500x338 image.
QImage splash()
{
    QImage img(500, 338, QImage::Format_ARGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 338);
    g.setColorAt(0, QColor(45, 55, 75));
    g.setColorAt(1, QColor(15, 18, 26));
    p.fillRect(img.rect(), g);
    // The 128-high icon at y 105 spans 105 to 233, centred on 169, half of 338.
    p.drawImage(QPoint(40, 105), appIcon(128));
    p.setPen(QColor(240, 240, 245));
    p.setFont(font(44, true));
    p.drawText(QRectF(190, 110, 300, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tonebench"));
    p.setFont(font(14));
    p.setPen(QColor(190, 200, 215));
    p.drawText(QRectF(192, 170, 300, 50), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("Editor and librarian for the V-AMP family of modelling amplifiers"));
    return img;
}

// The blank reference sheet: a header row, a bank column, five preset columns
// 99 wide centred 76..472 from the left, 25 rows 25 high, baselines 41..641.
QImage presetSheet()
{
    const int left = 27, colW = 99, top = 24, rowH = 25;
    // One extra pixel each way lets the last grid lines fall inside the image: w = 27 + 5*99 + 1 =
    // 523 with the right line at 522, h = 24 + 25*25 + 1 = 650 with the bottom line at 649.
    const int w = left + 5 * colW + 1, h = top + 25 * rowH + 1;
    QImage img = canvas(w, h);
    QPainter p(&img);
    p.setPen(QPen(Qt::black, 1));
    p.setFont(font(11));
    p.fillRect(QRect(0, 0, w, top), QColor(225, 225, 225));
    p.drawRect(0, 0, w - 1, h - 1);
    for (int k = 0; k <= 5; ++k)
        p.drawLine(left + k * colW, 0, left + k * colW, h - 1);
    // b runs to 25 so the bottom line is drawn too; only the 25 rows above it are shaded, every
    // odd one.
    for (int b = 0; b <= 25; ++b) {
        const int y = top + b * rowH;
        p.drawLine(0, y, w - 1, y);
        // The sheet writes the bank numbers itself: the form stays blank.
        if (b < 25 && b % 2)
            p.fillRect(QRect(left + 1, y + 1, 5 * colW - 1, rowH - 1), QColor(242, 242, 242));
    }
    return img;
}

QImage infoIcon()
{
    QImage img = canvas(18, 18);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 100, 200));
    p.drawEllipse(QRectF(1, 1, 16, 16));
    p.setPen(Qt::white);
    p.setFont(font(12, true));
    p.drawText(QRectF(1, 1, 16, 16), Qt::AlignCenter, QStringLiteral("i"));
    return img;
}

// One column of mode values from 0 upward, then one column per header; rows[c] lists the entries
// shown under columns[c], one per mode value.
QImage modesChart(const QString& title, const QStringList& columns, const QList<QStringList>& rows)
{
    QImage img = canvas(660, 344);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    p.setFont(font(16, true));
    p.drawText(QRect(0, 10, 660, 30), Qt::AlignCenter, title);
    const int x0 = 40, y0 = 60, rowH = 36;
    // The 580 pixels between the margins are shared by the headers plus the mode value column: 290
    // each for one header, 193 for two.
    const int colW = (660 - 2 * x0) / int(columns.size() + 1);
    p.setFont(font(13, true));
    p.fillRect(QRect(x0, y0, 660 - 2 * x0, rowH), QColor(220, 228, 240));
    p.drawText(QRect(x0, y0, colW, rowH), Qt::AlignCenter, QStringLiteral("Mode value"));
    for (int c = 0; c < columns.size(); ++c)
        p.drawText(QRect(x0 + (c + 1) * colW, y0, colW, rowH), Qt::AlignCenter, columns[c]);
    p.setFont(font(13));
    // The longest list sets the row count and shorter lists leave their last cells empty; six rows
    // end at y 60 + 7*36 = 312, inside the 344-high image.
    int maxRows = 0;
    for (const QStringList& col : rows)
        maxRows = qMax(maxRows, int(col.size()));
    for (int r = 0; r < maxRows; ++r) {
        const int y = y0 + (r + 1) * rowH;
        p.drawText(QRect(x0, y, colW, rowH), Qt::AlignCenter, QString::number(r));
        for (int c = 0; c < rows.size(); ++c)
            if (r < rows[c].size())
                p.drawText(QRect(x0 + (c + 1) * colW, y, colW, rowH), Qt::AlignCenter, rows[c][r]);
    }
    p.setPen(QColor(150, 150, 150));
    // maxRows + 2 horizontal lines bound the header row and every mode row; columns.size() + 2
    // verticals bound every column.
    for (int r = 0; r <= maxRows + 1; ++r)
        p.drawLine(x0, y0 + r * rowH, 660 - x0, y0 + r * rowH);
    for (int c = 0; c <= columns.size() + 1; ++c)
        p.drawLine(x0 + c * colW, y0, x0 + c * colW, y0 + (maxRows + 1) * rowH);
    return img;
}

// A left-pointing arrow: tip at (3,12), head back to x 12, shaft from y 9 to 15 out to x 21.
QImage backIcon()
{
    QImage img = canvas(24, 24);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 70));
    QPainterPath arrow;
    arrow.moveTo(3, 12);
    arrow.lineTo(12, 4);
    arrow.lineTo(12, 9);
    arrow.lineTo(21, 9);
    arrow.lineTo(21, 15);
    arrow.lineTo(12, 15);
    arrow.lineTo(12, 20);
    arrow.closeSubpath();
    p.drawPath(arrow);
    return img;
}

// Starts transparent rather than white so only the round light is opaque; the gradient brightens
// toward the upper left point (6,6).
QImage statusLight(QColor c)
{
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(6, 6), 9);
    g.setColorAt(0, c.lighter(160));
    g.setColorAt(1, c);
    p.setBrush(g);
    p.setPen(QPen(c.darker(180), 1));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    // Offscreen unless a platform is set, so the tool runs without a display at build time.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Exit 2 for a missing argument, 1 for a folder that cannot be made or for any failed write.
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_pictures <output folder> [icon file]\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "make_pictures: cannot create %s\n", argv[1]);
        return 1;
    }
    // Mode names per chart column in mode value order from 0: the two V-AMP columns differ in
    // their last modes, and the Bass V-AMP chart has six.
    const QStringList listA = {"Studio 1 (S1)", "Studio 2 (S2)", "Live 1 (L1)", "Live 2 (L2)", "Live 3 (L3)"};
    const QStringList listB = {"Studio 1 (S1)", "Studio 2 (S2)", "Studio 3 (S3)", "Live 1 (L1)", "Live 2 (L2)"};
    const QStringList listC = {"Studio 1 (S1)", "Studio 2 (S2)", "Studio 3 (S3)",
                               "Live 1 (L1)",   "Live 2 (L2)",   "Live 3 (L3)"};
    bool ok = true;
    // &= never skips a later save, so every picture is attempted and a single failure is enough
    // for exit code 1.
    ok &= save(dir, "HD Icon 64.png", hdIcon(), "PNG");
    ok &= save(dir, "Tonebench Splash.png", splash(), "PNG");
    ok &= save(dir, "Vamp2128.png", device(128, 64, "V-AMP 2", false, QColor(40, 70, 150)), "PNG");
    ok &= save(dir, "vampPro256.png", device(256, 44, "V-AMP Pro", true, QColor(50, 50, 55)), "PNG");
    ok &= save(dir, "LX1200H256x116.png", device(256, 116, "V-AMPIRE", false, QColor(30, 30, 30)), "PNG");
    ok &= save(dir, "Bass_vamp128x86.png", device(128, 86, "Bass V-AMP", false, QColor(150, 40, 40)), "PNG");
    ok &= save(dir, "Bass_VAMP_PRO256x53.jpg", device(256, 53, "Bass V-AMP Pro", true, QColor(55, 45, 45)), "JPG");
    ok &= save(dir, "V-Amp3.png", device(128, 64, "V-AMP 3", false, QColor(30, 110, 70)), "PNG");
    ok &= save(dir, "Preset Sheet Master Blank.png", presetSheet(), "PNG");
    ok &= save(dir, "infoBtn.png", infoIcon(), "PNG");
    ok &= save(dir, "BassVAMPMode.png",
               modesChart("Bass V-AMP family: configuration modes", {"Bass V-AMP, Bass V-AMP Pro"}, {listC}),
               "PNG");
    ok &= save(dir, "VAMPmode.png",
               modesChart("V-AMP family: configuration modes", {"V-AMP 2, V-AMP 3", "V-AMP Pro, V-AMPIRE"},
                          {listA, listB}),
               "PNG");
    ok &= save(dir, "back.jpg", backIcon(), "JPG");
    // Loaded by content: this one has no extension.
    ok &= save(dir, "Vamp128iconimage", appIcon(128), "PNG");
    ok &= save(dir, "LineStatusNone.png", statusLight(QColor(140, 140, 140)), "PNG");
    ok &= save(dir, "LineStatusInactive.png", statusLight(QColor(230, 160, 20)), "PNG");
    ok &= save(dir, "LineStatusActive.png", statusLight(QColor(40, 190, 60)), "PNG");
    // An optional second argument names a further file that receives the 128-pixel app icon as
    // PNG, its folder made first.
    if (argc > 2) {
        const QString icon = QString::fromLocal8Bit(argv[2]);
        QDir().mkpath(QFileInfo(icon).absolutePath());
        QImage i = appIcon(128);
        ok &= i.save(icon, "PNG");
    }
    return ok ? 0 : 1;
}
