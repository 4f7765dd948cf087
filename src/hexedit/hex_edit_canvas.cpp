/*
 * A Qt widget that draws a HexCanvasModel and feeds it input. It measures the font into a cell
 * width, a line height and a per-byte dot table for the model. Each paint first gives the model
 * the current size and recomputes its texts, then draws the stripes, the selection, the columns
 * and the caret from the model's state. The model calls back through repaint, caretChanged and
 * beep.
 */
#include "hexedit/hex_edit_canvas.h"

#include "layout/fonts.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace tb {

namespace {

const QColor kBackColor(255, 255, 255);
const QColor kTextColor(0, 0, 0);
const QColor kDividerColor(160, 160, 160);
const QColor kStripeColor(237, 243, 254);

QPolygonF toPolygon(const std::vector<HexPoint>& pts)
{
    QPolygonF poly;
    for (const auto& p : pts)
        poly << QPointF(p.x, p.y);
    return poly;
}

} // namespace

HexEditCanvas::HexEditCanvas(HexCanvasOwner& owner, QWidget* parent)
    : QWidget(parent), mModel(owner, this)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The model is opened before the font is measured, so the metrics from SetDisplayFont are set
    // after its defaults.
    mModel.Open();
    SetDisplayFont(QStringLiteral("Monaco"), 12);
}

void HexEditCanvas::SetDisplayFont(const QString& family, int pixelSize)
{
    // Empty or non-positive arguments are normalised before the comparison below, so
    // SetDisplayFont("", 0) after the constructor's call returns without measuring again.
    const QString name = family.isEmpty() ? QStringLiteral("Monaco") : family;
    const int size = pixelSize > 0 ? pixelSize : 12;
    if (name == mLastFamily && size == mLastSize)
        return;
    mLastFamily = name;
    mLastSize = size;
    mFont = tb::layout::uiFont(tb::layout::Face::Monaco, size);
    // Another family goes in front of the default face's families, so glyphs it lacks can still
    // come from those.
    if (name != QStringLiteral("Monaco"))
        mFont.setFamilies(QStringList{name} + mFont.families());
    measure();
    mModel.Repaint();
}

// Cell width from ten M, line height from ten lines in whole pixels, and the
// bytes whose glyphs do not fill one cell exactly or that the font has no
// glyph for (bytes 128-255 as Latin-1, the same mapping the text column draws
// with).
void HexEditCanvas::measure()
{
    const QFontMetricsF fm(mFont);
    const double cell = fm.horizontalAdvance(QStringLiteral("MMMMMMMMMM")) / 10.0;
    const QString tenLines = QStringLiteral("X\nX\nX\nX\nX\nX\nX\nX\nX\nX");
    // The ten-line height is rounded up before dividing: 151.2 becomes 152, giving 15.2 per line.
    const double lines = qCeil(fm.boundingRect(QRectF(0, 0, 65536, 65536), 0, tenLines).height()) / 10.0;
    std::array<bool, 256> dots{};
    for (int v = 1; v < 256; ++v) {
        if (v == 10 || v == 13)
            continue;
        // A byte gets the dot when ten of its glyphs differ from ten cells by more than 1e-6, or
        // when the font has no glyph for it. Bytes 0, 10 and 13 are left to the model.
        const double w = fm.horizontalAdvance(QString(10, QChar(v))) / 10.0;
        dots[std::size_t(v)] = qAbs(w - cell) > 1e-6 || !fm.inFontUcs4(uint(v));
    }
    mModel.SetMetrics(cell, lines, dots);
}

void HexEditCanvas::repaint()
{
    // update only schedules a paint, so several requests within one event give a single
    // paintEvent.
    update();
}

void HexEditCanvas::caretChanged()
{
    const HexCaretLine c = mModel.CaretLine();
    // Only a strip 3 pixels wide around the caret line is invalidated, one pixel past each end, so
    // a blink does not repaint the whole canvas.
    update(QRect(c.x - 1, c.y0 - 1, 3, c.y1 - c.y0 + 3));
}

void HexEditCanvas::beep()
{
    QApplication::beep();
}

void HexEditCanvas::resizeEvent(QResizeEvent*)
{
    mModel.SetSize(width(), height());
}

void HexEditCanvas::paintEvent(QPaintEvent*)
{
    // Size and texts are recomputed on every paint, because data or scroll changes between resizes
    // also change what the columns hold.
    mModel.SetSize(width(), height());
    mModel.CalculateDisplayedText();

    QPainter p(this);
    p.setFont(mFont);
    const int P = mModel.LinePitch();
    p.fillRect(rect(), kBackColor);
    for (HexInt line : mModel.StripeLines())
        p.fillRect(QRect(0, line * P, width(), P), kStripeColor);

    if (mModel.SelectionLength() > 0) {
        const QColor highlight = palette().color(QPalette::Active, QPalette::Highlight);
        float h, s, v;
        highlight.getHsvF(&h, &s, &v);
        // The unfocused column's outline uses the highlight's value divided by 1.2, so a value of
        // 0.9 becomes 0.75.
        const QColor darker = QColor::fromHsvF(h, s, v / 1.2f);
        const auto draw = [&](bool textColumn, bool focused) {
            const auto pts = RectsToFigureShape(mModel.SelectionRects(textColumn));
            if (pts.empty())
                return;
            QPainterPath path;
            path.addPolygon(toPolygon(pts));
            path.closeSubpath();
            // Only the focused column is filled; the other one gets a 2-pixel outline, which shows
            // where typing goes.
            if (focused) {
                p.fillPath(path, highlight);
            } else {
                p.setPen(QPen(darker, 2));
                p.setBrush(Qt::NoBrush);
                p.drawPath(path);
            }
        };
        draw(false, mModel.HexIsFocus());
        if (mModel.VisibilityOfText())
            draw(true, mModel.TextIsFocus());
    }

    // The first line's baseline lies on the bottom edge of the top line, each
    // further line one pitch lower: the caret, from 2 pixels below a line's
    // top down to its bottom, then stands beside the glyphs.
    const auto drawLines = [&](const std::vector<std::string>& lines, int x, bool latin1) {
        for (std::size_t r = 0; r < lines.size(); ++r) {
            const QString text = latin1 ? QString::fromLatin1(lines[r].data(), qsizetype(lines[r].size()))
                                        : QString::fromStdString(lines[r]);
            p.drawText(QPointF(x, (int(r) + 1) * P), text);
        }
    };
    const auto divider = [&](int x) {
        p.setPen(kDividerColor);
        p.drawLine(x, 0, x, height());
        p.setPen(kTextColor);
    };
    p.setPen(kTextColor);
    // With no offset digits, neither the offset column nor its divider is drawn.
    if (mModel.CharactersForOffset() != 0) {
        drawLines(mModel.OffsetLines(), mModel.OffsetLeftSide(), false);
        divider(mModel.LeftHandWidth() - 5);
    }
    drawLines(mModel.HexLines(), mModel.LeftHandWidth(), false);
    if (mModel.VisibilityOfText()) {
        drawLines(mModel.TextLines(), mModel.TextLeftSide(), true);
        // The divider sits half a cell left of the text column: a left side of 400 and a cell of
        // 7.2 give 396.4, truncated to 396.
        divider(hexToInt(mModel.TextLeftSide() - mModel.CharWidth() / 2));
    }

    if (mModel.CaretDrawable() && mModel.InsertionOn()) {
        const HexCaretLine c = mModel.CaretLine();
        p.setPen(kTextColor);
        p.drawLine(c.x, c.y0, c.x, c.y1);
    }
}

void HexEditCanvas::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // Focus is taken before the model sees the click, so keys typed right after it reach this
    // canvas.
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = e->position().toPoint();
    mModel.MouseDown(pos.x(), pos.y(), e->modifiers() & Qt::ShiftModifier);
}

void HexEditCanvas::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    // Moves without the left button only become signals; the model does not see them.
    if (e->buttons() & Qt::LeftButton)
        mModel.MouseDrag(pos.x(), pos.y());
    else
        Q_EMIT mouseMovedTo(pos.x(), pos.y());
}

void HexEditCanvas::enterEvent(QEnterEvent*)
{
    setCursor(mModel.Writeable() ? Qt::IBeamCursor : Qt::ArrowCursor);
}

void HexEditCanvas::leaveEvent(QEvent*)
{
    Q_EMIT mouseLeft();
}

void HexEditCanvas::keyPressEvent(QKeyEvent* e)
{
    // Escape belongs to the dialog: it cancels the sheet.
    if (e->key() == Qt::Key_Escape) {
        e->ignore();
        return;
    }
    std::string key;
    switch (e->key()) {
    case Qt::Key_Left: key = "\x1c"; break;
    case Qt::Key_Right: key = "\x1d"; break;
    case Qt::Key_Up: key = "\x1e"; break;
    case Qt::Key_Down: key = "\x1f"; break;
    case Qt::Key_Backspace: key = "\x08"; break;
    default: {
        const QString text = e->text();
        if (text.isEmpty()) { // a modifier or function key alone types nothing
            e->ignore();
            return;
        }
        // One byte per typed character, as the text column shows it (Latin-1).
        for (QChar c : text) {
            // A character above 0xFF has no byte in the text column's Latin-1 mapping. The whole
            // key is refused with a beep but accepted, so it goes no further.
            if (c.unicode() > 0xFF) {
                beep();
                e->accept();
                return;
            }
            key += char(c.unicode());
        }
    }
    }
    // When the model returns false, the event is ignored and passes on to the parent widgets.
    const bool command = e->modifiers() & Qt::ControlModifier;
    if (mModel.KeyDown(key, e->modifiers() & Qt::ShiftModifier, command))
        e->accept();
    else
        e->ignore();
}

} // namespace tb
