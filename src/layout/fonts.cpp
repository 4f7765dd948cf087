#include "layout/fonts.h"

#include <QApplication>
#include <QStringList>

namespace tb::layout {

QFont uiFont(Face face, int pixelSize)
{
    QFont f = QApplication::font();
    switch (face) {
    case Face::LucidaGrande:
        f.setFamilies({QStringLiteral("Lucida Grande"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
        break;
    case Face::Arial:
        f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                       QStringLiteral("Sans Serif")});
        break;
    case Face::System:
        break;
    }
    if (pixelSize > 0)
        f.setPixelSize(pixelSize);
    return f;
}

} // namespace tb::layout
