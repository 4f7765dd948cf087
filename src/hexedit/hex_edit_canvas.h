#pragma once
// The hex canvas widget: measures its font, paints the model and turns Qt's
// mouse and key events into the model's.
#include "hexedit/hex_canvas_model.h"

#include <QFont>
#include <QWidget>

namespace tb {

class HexEditCanvas : public QWidget, public HexCanvasView {
    Q_OBJECT
public:
    HexEditCanvas(HexCanvasOwner& owner, QWidget* parent = nullptr);

    HexCanvasModel& model() { return mModel; }
    const HexCanvasModel& model() const { return mModel; }

    // A fixed-pitch font and its size in pixels; metrics and the bytes shown
    // as "." are measured again only when either changes.
    void SetDisplayFont(const QString& family, int pixelSize);
    const QFont& displayFont() const { return mFont; }

    void BlinkInsertion() { mModel.BlinkInsertion(); }

    // HexCanvasView
    void repaint() override;
    void caretChanged() override;
    void beep() override;

Q_SIGNALS:
    // Pointer moves without a button (drags stay inside the canvas).
    void mouseMovedTo(int x, int y);
    void mouseLeft();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    bool focusNextPrevChild(bool) override { return false; } // Tab is a key like any other

private:
    void measure();

    HexCanvasModel mModel;
    QFont mFont;
    QString mLastFamily;
    int mLastSize = 0;
};

} // namespace tb
