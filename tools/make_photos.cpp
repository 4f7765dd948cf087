// Draws the amp photos: one plain labelled picture per photo number, in
// "Amp Images" (guitar amps, photo numbers 0-44) and "Bass Amp Images" (bass
// amps 0-31 and the stompboxes 33-36). A file's name starts with its photo
// number, which is how the editor pages find it. Run at build time, headless.
//   make_photos <folder that receives both photo folders>
#include "editor/amp_models.h"
#include "editor/photo_choice.h"

#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdio>
#include <string>

namespace {

constexpr int kWidth = 192;
constexpr int kHeight = 104;
constexpr int kGuitarPhotos = 45; // 0-31 the V-AMP 2 amps, 32-44 further V-AMP 3 amps

QFont font(int px, bool bold = false)
{
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// A small amp front: panel with knobs, grille, the photo number and the name.
QImage ampFront(int number, const QString& name, bool stompbox)
{
    QImage img(kWidth, kHeight, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor face = QColor::fromHsv((number * 47) % 360, 120, stompbox ? 200 : 150);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(face);
    if (stompbox) {
        p.drawRoundedRect(QRectF(40, 4, kWidth - 80, kHeight - 8), 8, 8);
        p.setBrush(QColor(220, 220, 220));
        p.drawEllipse(QPointF(kWidth / 2.0, kHeight - 24), 9, 9);
    } else {
        p.drawRoundedRect(QRectF(2, 2, kWidth - 4, kHeight - 4), 6, 6);
        p.setBrush(QColor(55, 55, 55));
        p.drawRoundedRect(QRectF(10, 46, kWidth - 20, kHeight - 56), 3, 3);
        p.setPen(QPen(QColor(85, 85, 85), 1));
        for (int y = 52; y < kHeight - 12; y += 6)
            p.drawLine(14, y, kWidth - 14, y);
        p.setPen(QPen(QColor(30, 30, 30), 1));
        p.setBrush(QColor(235, 235, 225));
        for (int k = 0; k < 6; ++k)
            p.drawEllipse(QPointF(110 + k * 13, 32), 4.5, 4.5);
    }
    p.setPen(Qt::white);
    p.setFont(font(18, true));
    const QRect numberBox = stompbox ? QRect(40, 6, kWidth - 80, 24) : QRect(8, 6, 60, 24);
    p.drawText(numberBox, Qt::AlignCenter, QString::number(number));
    p.setFont(font(12, true));
    const QRect nameBox = stompbox ? QRect(42, 30, kWidth - 84, 40) : QRect(8, 20, 96, 24);
    p.drawText(nameBox, Qt::AlignCenter | Qt::TextWordWrap, name);
    return img;
}

// A file name: two-digit photo number, a blank, the name without path signs.
QString fileName(int number, QString name)
{
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    name.replace(QLatin1Char('\\'), QLatin1Char('-'));
    return QStringLiteral("%1 %2.png").arg(number, 2, 10, QLatin1Char('0')).arg(name.trimmed());
}

bool save(const QDir& dir, int number, const QString& name, bool stompbox)
{
    const QString path = dir.filePath(fileName(number, name));
    if (!ampFront(number, name, stompbox).save(path, "PNG")) {
        std::fprintf(stderr, "make_photos: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The name shown on guitar photo p: the V-AMP 2 amp of that number, else the
// first V-AMP 3 amp that shows it.
QString guitarPhotoName(int photo)
{
    if (photo < 32)
        return QString::fromStdString(tb::getAmpNameFromNumber(photo, false));
    for (int amp = 0; amp < 32; ++amp)
        if (tb::vamp3PhotoNumber(amp) == photo)
            return QString::fromStdString(tb::getAmpNameFromNumber(amp, true));
    return QStringLiteral("Amp %1").arg(photo);
}

QDir folder(const QString& base, const char* name)
{
    QDir dir(base);
    const QString path = dir.filePath(QString::fromLatin1(name));
    // Photos of an earlier run with other names would be found first.
    QDir old(path);
    if (old.exists())
        old.removeRecursively();
    QDir().mkpath(path);
    return QDir(path);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_photos <output folder>\n");
        return 2;
    }
    const QString base = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    const QDir guitar = folder(base, "Amp Images");
    for (int photo = 0; photo < kGuitarPhotos; ++photo)
        ok &= save(guitar, photo, guitarPhotoName(photo), false);
    const QDir bass = folder(base, "Bass Amp Images");
    for (int amp = 0; amp < 32; ++amp)
        ok &= save(bass, amp, QString::fromStdString(tb::getAmpNameFromNumberBV(amp)), false);
    const char* stompboxes[] = {"Big Bass Boost", "Big Fuzz", "El Raton", "Booster Line Driver"};
    for (int k = 0; k < 4; ++k)
        ok &= save(bass, 33 + k, QString::fromLatin1(stompboxes[k]), true);
    return ok ? 0 : 1;
}
