#pragma once
// Loads an amp or stompbox photo from one of the photo folders beside the
// program, prepared for its canvas. Window code: it reads image files.
#include <QPixmap>
#include <QSize>
#include <QString>

class QPainter;
class QWidget;

namespace tb {

// The photo whose file name starts with the number `sought`, shrunk to fit
// `canvas` (never enlarged). Only names that begin with a digit count, hidden
// files never; the first match in name order wins. A null pixmap when the
// folder, the file or a readable image is missing.
QPixmap loadPreparedPhoto(const QString& folder, int sought, QSize canvas);

// Draws photo centred on canvas, or clears the canvas when there is none.
void paintPhoto(QWidget* canvas, QPainter& g, const QPixmap& photo);

} // namespace tb
