#pragma once
// Captions set in the design's size, made a pixel smaller at a time when the
// local font is too wide for the caption's frame.
#include <QFontMetrics>
#include <QLabel>

namespace tb::layout {

inline void fitLabelText(QLabel* label, int designPx, int smallestPx = 8)
{
    if (!label)
        return;
    QFont f = label->font();
    for (int px = designPx; px >= smallestPx; --px) {
        f.setPixelSize(px);
        if (QFontMetrics(f).horizontalAdvance(label->text()) <= label->width() || px == smallestPx)
            break;
    }
    label->setFont(f);
}

} // namespace tb::layout
