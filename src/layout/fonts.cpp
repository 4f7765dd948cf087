#include "layout/fonts.h"

#include <QApplication>
#include <QStringList>

namespace tb::layout {

QFont uiFont(Face face, int pixelSize)
{
    QFont f = QApplication::font();
    switch (face) {
    case Face::LucidaGrande:
        // Liberation Sans (fonts-liberation) keeps the designed widths where the
        // designed face is missing; DejaVu Sans is wider and clips captions.
        f.setFamilies({QStringLiteral("Lucida Grande"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                       QStringLiteral("Sans Serif")});
        break;
    case Face::Arial:
        f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                       QStringLiteral("Sans Serif")});
        break;
    case Face::Monaco:
        f.setFamilies({QStringLiteral("Monaco"), QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"),
                       QStringLiteral("Monospace")});
        f.setStyleHint(QFont::Monospace);
        f.setFixedPitch(true);
        break;
    case Face::System:
        break;
    }
    if (pixelSize > 0)
        f.setPixelSize(pixelSize);
    return f;
}

} // namespace tb::layout
