#pragma once
// Text of the main window. The sizes in the layout tables are points at 72 dpi,
// that is pixels: always QFont::setPixelSize, never setPointSize.
#include <QFont>

namespace tb::layout {

enum class Face {
    LucidaGrande, // the window's text face
    Arial,
    Monaco,       // the hex editor's fixed-pitch face
    System,       // the desktop's font at its own size
};

QFont uiFont(Face face, int pixelSize);

} // namespace tb::layout
