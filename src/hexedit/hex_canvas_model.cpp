/*
 * The layout, selection, caret and typing logic of the hex editor canvas, kept apart from drawing.
 * HexCanvasModel reads data and makes edits only through its HexCanvasOwner, and asks an optional
 * HexCanvasView to repaint, redraw the caret or beep. CalculateDisplayedText has to run before
 * painting: it settles offset digits and bytes per line, clamps the caret and scroll origin, then
 * fills the offset, hex and text rows. Mouse and key handlers move mSelStart, mSelLength and
 * mFirstDisplayedOffset, holding the selection inside 0 to the data length before edits.
 */
#include "hexedit/hex_canvas_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tb {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Any non-hex character gives -1, which callers treat as a refused key or text.
int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Hex digits needed for v, at least one: 15 gives 1, 255 gives 2, 256 gives 3.
HexInt hexDigitCount(std::int64_t v)
{
    HexInt n = 1;
    while (v >= 16) {
        v /= 16;
        ++n;
    }
    return n;
}

// Saturates 64-bit intermediates into HexInt range instead of letting them wrap.
HexInt clampToInt(std::int64_t v)
{
    return static_cast<HexInt>(std::clamp<std::int64_t>(v, std::numeric_limits<HexInt>::min(),
                                                        std::numeric_limits<HexInt>::max()));
}

// Character position of byte column c within a line of the hex text.
HexInt hexCharPos(HexInt c, HexInt group)
{
    // Each group of g bytes takes 2g characters plus a space. With 2-byte groups, column 3 is in
    // group 1 (5 characters in) plus 2: position 7.
    return hexDiv(c, group) * (2 * group + 1) + hexMod(c, group) * 2;
}

} // namespace

HexInt hexToInt(double v)
{
    // NaN gives 0 and values past the HexInt range saturate; all others truncate toward zero.
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(std::numeric_limits<HexInt>::max()))
        return std::numeric_limits<HexInt>::max();
    if (v <= static_cast<double>(std::numeric_limits<HexInt>::min()))
        return std::numeric_limits<HexInt>::min();
    return static_cast<HexInt>(v);
}

HexInt hexDiv(HexInt a, HexInt b)
{
    // Division by zero gives 0 and modulo by zero gives a, so a layout with no bytes per line or
    // group never traps.
    return b == 0 ? 0 : a / b;
}

HexInt hexMod(HexInt a, HexInt b)
{
    return b == 0 ? a : a % b;
}

std::string OffsetTextForPosition(HexInt offset, HexInt digits)
{
    std::string hex;
    // A negative offset is written through its unsigned 32-bit form.
    auto v = static_cast<std::uint32_t>(offset);
    do {
        hex.insert(hex.begin(), kHexDigits[v % 16]);
        v /= 16;
    } while (v != 0);
    // Zero-padded to at least nine characters, then the last digits are kept: 0x1A with 4 digits
    // gives 001A. A value wider than digits loses its left digits, and digits of 0 or less give an
    // empty string.
    const std::string padded = "00000000" + hex;
    if (digits <= 0)
        return {};
    if (static_cast<std::size_t>(digits) >= padded.size())
        return padded;
    return padded.substr(padded.size() - static_cast<std::size_t>(digits));
}

std::string DataToHex(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        out += kHexDigits[b >> 4];
        out += kHexDigits[b & 15];
    }
    return out;
}

// Whitespace is dropped and pairs are read; an odd digit count or any non-hex character gives an
// empty result, so "A B C" is refused.
std::string HECConvertTextToBinary(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (!(c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'))
            digits += c;
    if (digits.empty() || digits.size() % 2 != 0)
        return {};
    std::string out;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int hi = hexDigitValue(digits[i]);
        const int lo = hexDigitValue(digits[i + 1]);
        if (hi < 0 || lo < 0)
            return {};
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

// Outline polygon of a selection from up to three rects, starting at the first rect's bottom-left
// and running up, across and down its right side. A last rect with no area is dropped, as
// SelectionRects gives one when the selection ends at a line start.
std::vector<HexPoint> RectsToFigureShape(const HexSelectionRects& r)
{
    if (!r.first)
        return {};
    const HexRect a = *r.first;
    std::optional<HexRect> last = r.last;
    if (last && !(last->w > 0 && last->h > 0))
        last.reset();
    std::vector<HexPoint> pts{{a.x, a.y + a.h}, {a.x, a.y}, {a.x + a.w, a.y}, {a.x + a.w, a.y + a.h}};
    // One line only: the rectangle is closed back at its starting corner.
    if (!r.middle && !last) {
        pts.push_back({a.x, a.y + a.h});
        return pts;
    }
    if (!r.middle) {
        const HexRect l = *last;
        pts.insert(pts.end(), {{l.x + l.w, l.y}, {l.x + l.w, l.y + l.h}, {l.x, l.y + l.h}, {l.x, l.y}});
        // When both left edges match, the closing point would repeat the one just added.
        if (l.x != a.x)
            pts.push_back({a.x, a.y + a.h});
        return pts;
    }
    const HexRect m = *r.middle;
    if (!last) {
        pts.insert(pts.end(), {{a.x + a.w, m.y + m.h}, {m.x, m.y + m.h}, {m.x, m.y}});
        if (m.x != a.x)
            pts.push_back({a.x, a.y + a.h});
        return pts;
    }
    const HexRect l = *last;
    // Full case: down past the middle block to its bottom, across to the last rect's right end,
    // round the last line and up the left edge to the middle's top.
    pts.insert(pts.end(), {{a.x + a.w, m.y + m.h},
                           {l.x + l.w, m.y + m.h},
                           {l.x + l.w, l.y + l.h},
                           {l.x, l.y + l.h},
                           {l.x, m.y}});
    if (l.x != a.x)
        pts.push_back({a.x, a.y + a.h});
    return pts;
}

HexCanvasModel::HexCanvasModel(HexCanvasOwner& owner, HexCanvasView* view)
    : mOwner(owner), mView(view)
{
}

void HexCanvasModel::Open()
{
    // Groups of 2 bytes, text column shown, caret at 0, writeable; a negative mCharactersForOffset
    // lets UpdateLayout size the offset column itself.
    mBytesPerGroup = 2;
    mShowText = true;
    mCharactersForOffset = -1;
    mSelStart = 0;
    mSelLength = 0;
    mWriteable = true;
}

void HexCanvasModel::SetSize(HexInt width, HexInt height)
{
    mWidth = std::max<HexInt>(0, width);
    mHeight = std::max<HexInt>(0, height);
}

void HexCanvasModel::SetMetrics(double charWidth, double lineHeight, const std::array<bool, 256>& shownAsDot)
{
    // Non-finite metrics become 0, which MetricsUsable rejects, so layout that divides by them
    // stops first.
    mMWidth = std::isfinite(charWidth) ? charWidth : 0;
    mXHeight = std::isfinite(lineHeight) ? lineHeight : 0;
    mShownAsDot = shownAsDot;
    // Bytes 0, 10 and 13 always show as dots whatever the caller passes, so the text column never
    // holds a line break or a zero byte.
    mShownAsDot[0] = mShownAsDot[10] = mShownAsDot[13] = true;
}

bool HexCanvasModel::MetricsUsable() const
{
    // Needs a positive character width and a line pitch of at least one whole pixel.
    return mMWidth > 0 && LinePitch() >= 1;
}

HexInt HexCanvasModel::LinePitch() const
{
    return hexToInt(mXHeight);
}

HexInt HexCanvasModel::LeftHandWidthFor(HexInt digits) const
{
    // Offset digits plus 15 pixels of margin, or 5 pixels with no digits: 7-pixel characters and 4
    // digits give 43.
    if (digits < 1)
        return 5;
    return hexToInt(mMWidth * digits + 15);
}

HexInt HexCanvasModel::LeftHandWidth() const
{
    return LeftHandWidthFor(mOffsetDigits);
}

HexInt HexCanvasModel::TextLeftSide() const
{
    // The text column is set against the right edge: one character per byte plus 15 pixels of
    // margin.
    return hexToInt(mWidth - (mMWidth * mBytesPerLine + 15));
}

HexInt HexCanvasModel::TextAreaWidth() const
{
    return hexToInt(mMWidth * mBytesPerLine);
}

HexInt HexCanvasModel::HexAreaWidth() const
{
    // With text shown, the hex area ends one character before the text column.
    if (mShowText)
        return hexToInt(double(TextLeftSide()) - HexLeftSide() - mMWidth);
    return hexToInt(double(mWidth) - HexLeftSide());
}

HexInt HexCanvasModel::LinesDisplayed() const
{
    if (!MetricsUsable())
        return 0;
    // Whole lines only; a partly visible bottom line is not counted.
    return hexDiv(mHeight, LinePitch());
}

HexInt HexCanvasModel::BytesPerLineFor(HexInt leftHandWidth) const
{
    // A width that cannot be measured in cells shows no bytes at all.
    if (!MetricsUsable() || mBytesPerGroup < 1)
        return 0;
    // Example: width 500, left side 43, 7-pixel characters: (500 - 43 - 15) / 7 = 63 cells. A
    // 2-byte group with text costs 2*2+1+2 = 7 cells, so 9 groups and 18 bytes per line.
    const HexInt cells = std::max<HexInt>(0, hexToInt((double(mWidth) - leftHandWidth - 15) / mMWidth));
    const HexInt cellsPerGroup = 2 * mBytesPerGroup + 1 + (mShowText ? mBytesPerGroup : 0);
    return std::max<HexInt>(0, hexDiv(cells, cellsPerGroup) * mBytesPerGroup);
}

HexInt HexCanvasModel::Total()
{
    // A negative length from the owner counts as empty data.
    return std::max<HexInt>(0, mOwner.GetTotalDataLength());
}

// The offset digits depend on the bytes per line and the bytes per line on the
// offset digits. Both come from the current size and data alone, in two
// passes, never from the previous paint: so the layout cannot swing between
// two states from one repaint to the next. The digit count also covers the
// highest offset any row can show when scrolled to the end.
void HexCanvasModel::UpdateLayout()
{
    const HexInt total = Total();
    // A fixed digit count skips both passes.
    if (mCharactersForOffset >= 0) {
        mOffsetDigits = mCharactersForOffset;
        mBytesPerLine = BytesPerLineFor(LeftHandWidthFor(mOffsetDigits));
        return;
    }
    const HexInt lines = LinesDisplayed();
    const HexInt n0 = hexDigitCount(total);
    const HexInt b0 = BytesPerLineFor(LeftHandWidthFor(n0));
    // Second pass: widen the digits to cover the last offset any visible row or the end of the
    // last data line can show. For example, 100 bytes at 16 per line end at 112 (0x70), still 2
    // digits.
    HexInt n1 = std::max(n0, hexDigitCount(std::int64_t(lines) * b0));
    if (b0 > 0) {
        const std::int64_t lastLineEnd = (std::int64_t(total) + b0 - 1) / b0 * b0;
        n1 = std::max(n1, hexDigitCount(lastLineEnd));
    }
    mOffsetDigits = n1;
    mBytesPerLine = BytesPerLineFor(LeftHandWidthFor(n1));
}

void HexCanvasModel::CalculateDisplayedText()
{
    UpdateLayout();
    // Runs after UpdateLayout, so the scroll origin is snapped to the new bytes per line.
    SanityChecks();
    const HexInt lines = LinesDisplayed();
    const HexInt B = mBytesPerLine;
    // One call fetches every byte the whole visible lines hold, starting at the top offset; near
    // the end the owner can return fewer.
    const std::string fetched = mOwner.GetData(clampToInt(std::int64_t(lines) * B), mFirstDisplayedOffset);
    const HexInt total = Total();
    HexInt maximum = 0;
    // Data lines minus lines shown, never below 0: 100 bytes at 16 per line over 5 lines gives 7 -
    // 5 = 2.
    if (B > 0)
        maximum = std::max<HexInt>(0, clampToInt((std::int64_t(total) + B - 1) / B - lines));
    mOwner.SetScrollMaximum(maximum);
    mOwner.SetScrollPageIncrement(lines - 1);
    mOwner.SetScrollPosition(GetTopLine());

    mOffsetsAsDisplayed.clear();
    mDataAsDisplayed.clear();
    mTextAsDisplayed.clear();
    const HexInt groups = hexDiv(B, mBytesPerGroup);
    // Rows 0 to lines inclusive are built. A row starting beyond the fetched bytes gets its offset
    // but empty hex and text.
    for (HexInt r = 0; r <= lines; ++r) {
        mOffsetsAsDisplayed.push_back(
            OffsetTextForPosition(clampToInt(std::int64_t(r) * B + mFirstDisplayedOffset), mOffsetDigits));
        const std::size_t rowStart = std::size_t(r) * std::size_t(B);
        const std::string row = rowStart < fetched.size() ? fetched.substr(rowStart, std::size_t(B)) : std::string();
        std::string hex;
        // Groups past the row's data still add their space, so short rows are padded with spaces.
        for (HexInt g = 0; g < groups; ++g) {
            const std::size_t at = std::size_t(g) * std::size_t(mBytesPerGroup);
            if (at < row.size())
                hex += DataToHex(row.substr(at, std::size_t(mBytesPerGroup)));
            hex += ' ';
        }
        mDataAsDisplayed.push_back(hex);
        if (mShowText) {
            // The text column keeps the raw bytes, with each byte flagged in mShownAsDot replaced
            // by a dot.
            std::string text = row;
            for (char& c : text)
                if (mShownAsDot[static_cast<unsigned char>(c)])
                    c = '.';
            mTextAsDisplayed.push_back(text);
        }
    }
}

void HexCanvasModel::SetTopLine(HexInt line)
{
    const HexInt total = Total();
    // With no layout the view stays at the top.
    if (mBytesPerLine <= 0) {
        mFirstDisplayedOffset = 0;
        return;
    }
    const HexInt maxTop = clampToInt((std::int64_t(total) + mBytesPerLine - 1) / mBytesPerLine - LinesDisplayed());
    const HexInt top = std::max<HexInt>(0, std::min(line, maxTop));
    mFirstDisplayedOffset = clampToInt(std::int64_t(top) * mBytesPerLine);
}

HexInt HexCanvasModel::GetTopLine() const
{
    return hexDiv(mFirstDisplayedOffset, mBytesPerLine);
}

bool HexCanvasModel::ByteIsVisible(HexInt offset) const
{
    if (mBytesPerLine <= 0)
        return false;
    // Visible means within the whole lines shown: from the top offset up to, not including, top
    // plus lines times bytes per line.
    return mFirstDisplayedOffset <= offset &&
           std::int64_t(offset) < std::int64_t(mFirstDisplayedOffset) + std::int64_t(LinesDisplayed()) * mBytesPerLine;
}

std::vector<HexInt> HexCanvasModel::StripeLines() const
{
    std::vector<HexInt> out;
    if (!mDrawStripes)
        return out;
    // Even rows from 0 are striped: with 5 lines shown, 0, 2 and 4.
    for (HexInt i = 0; i <= LinesDisplayed() - 1; i += 2)
        out.push_back(i);
    return out;
}

HexSelectionRects HexCanvasModel::SelectionRects(bool textColumn) const
{
    HexSelectionRects r;
    const HexInt F = mFirstDisplayedOffset, B = mBytesPerLine, n = LinesDisplayed();
    // No rects for an empty selection, no layout, no lines, or the text column while it is hidden.
    if (mSelLength <= 0 || B <= 0 || n <= 0 || (textColumn && !mShowText))
        return r;
    const std::int64_t shown = std::int64_t(n) * B;
    if (mSelStart >= F + shown || std::int64_t(mSelStart) + mSelLength <= F)
        return r;
    // s and e are the selection ends relative to the top, cut to the visible span; G and sc, S and
    // ec are their line and column.
    const HexInt s = std::max<HexInt>(0, mSelStart - F);
    const HexInt e = clampToInt(std::min<std::int64_t>(std::int64_t(mSelStart) + mSelLength - F, shown));
    const HexInt G = s / B, sc = s % B, S = e / B, ec = e % B;
    const double W = mMWidth, H = LinePitch();
    const double X = textColumn ? TextLeftSide() : HexLeftSide();
    const double A = textColumn ? TextAreaWidth() : HexAreaWidth();
    // In the hex column, byte columns become character positions so group spaces count. With
    // 2-byte groups, columns 1 to 3 on one line span characters 2 to 7.
    const HexInt J = textColumn ? sc : hexCharPos(sc, mBytesPerGroup);
    const HexInt V = textColumn ? ec : hexCharPos(ec, mBytesPerGroup);
    if (S == G) {
        r.first = HexRect{X + J * W, G * H, (V - J) * W, H};
        return r;
    }
    // Over several lines, the first rect runs from the start column to the area's right end, and
    // the last from the left edge to the end column. The middle covers any whole lines between
    // them.
    r.first = HexRect{X + J * W, G * H, A - J * W, H};
    r.last = HexRect{X, S * H, V * W, H};
    if (S > G + 1)
        r.middle = HexRect{X, (G + 1) * H, A, (S - G - 1) * H};
    return r;
}

bool HexCanvasModel::CaretDrawable() const
{
    // The caret shows only when the model is writeable, nothing is selected and its byte is in
    // view.
    return mWriteable && mSelLength == 0 && ByteIsVisible(mSelStart);
}

HexCaretLine HexCanvasModel::CaretLine() const
{
    HexCaretLine c;
    if (mBytesPerLine <= 0)
        return c;
    const HexInt rel = mSelStart - mFirstDisplayedOffset;
    const HexInt d = hexDiv(rel, mBytesPerLine);
    const HexInt col = hexMod(rel, mBytesPerLine);
    const std::int64_t P = LinePitch();
    const std::int64_t y = std::int64_t(d) * P;
    std::int64_t x;
    if (HexIsFocus()) {
        // Hex x: left side plus whole groups of 2g+1 characters plus 2 characters per byte within
        // the group. Text x is one character per byte from the text column's left side.
        const HexInt q = hexToInt(hexDiv(col, mBytesPerGroup) * (mMWidth * (2 * mBytesPerGroup + 1)));
        x = std::int64_t(LeftHandWidth()) + hexToInt(q + hexMod(col, mBytesPerGroup) * mMWidth * 2);
    } else {
        x = hexToInt(TextLeftSide() + mMWidth * col);
    }
    // One pixel left of the cell, from 2 pixels below the line's top to the next line's top.
    c.x = clampToInt(x - 1);
    c.y0 = clampToInt(y + 2);
    c.y1 = clampToInt(y + P);
    // Matches the rows StripeLines returns.
    c.onStripe = mDrawStripes && d % 2 == 0;
    return c;
}

void HexCanvasModel::PaintInsertion(bool erase)
{
    // When the caret is not drawable mInsertionOn keeps its last value.
    if (!CaretDrawable())
        return;
    mInsertionOn = !erase;
    if (mView)
        mView->caretChanged();
}

void HexCanvasModel::BlinkInsertion()
{
    // Passing the current state as erase flips it, so each call toggles the caret.
    PaintInsertion(mInsertionOn);
}

void HexCanvasModel::Repaint()
{
    // The caret flag is cleared before a full repaint, so blinking restarts from off.
    if (CaretDrawable())
        mInsertionOn = false;
    if (mView)
        mView->repaint();
}

void HexCanvasModel::Beep()
{
    if (mView)
        mView->beep();
}

bool HexCanvasModel::PointInText(HexInt x, HexInt) const
{
    // Any x right of the text column's left side counts as text, and only while text is shown.
    return mShowText && x > TextLeftSide();
}

// The offset under a point, by the rule of the column that has the focus,
// held inside 0 to total: no edit can be handed an offset outside the data.
HexInt HexCanvasModel::PointToByteOffset(HexInt x, HexInt y)
{
    const HexInt total = Total();
    if (!MetricsUsable() || mBytesPerLine <= 0)
        return 0;
    // In the hex column, characters are split into groups of 2g+1, and each 2 characters in a
    // group are one byte. With g = 2, character 7 is group 1, byte 1: column 3.
    const std::int64_t line = hexDiv(y, LinePitch());
    std::int64_t result;
    if (TextIsFocus()) {
        result = hexToInt(double(line) * mBytesPerLine + (double(x) - TextLeftSide()) / mMWidth);
    } else {
        HexInt column = hexToInt((double(x) - HexLeftSide()) / mMWidth);
        const HexInt limit = hexDiv(HexAreaWidth(), hexToInt(mMWidth));
        // A click past the last hex character is pulled back two characters onto the last byte
        // column.
        if (column >= limit)
            column = std::max<HexInt>(limit, std::numeric_limits<HexInt>::min() + 2) - 2;
        const HexInt g = 2 * mBytesPerGroup + 1;
        result = line * mBytesPerLine + std::int64_t(hexDiv(column, g)) * mBytesPerGroup +
                 hexDiv(hexMod(column, g), 2);
    }
    result += mFirstDisplayedOffset;
    // A click past the data's end lands on total, the insertion point after the last byte.
    return clampToInt(std::clamp<std::int64_t>(result, 0, total));
}

bool HexCanvasModel::MouseDown(HexInt x, HexInt y, bool shift)
{
    // The owner gets the click first; if it takes it, the model does nothing.
    if (mOwner.MouseDown(x, y))
        return true;
    // The caret is erased at its old place before the selection moves.
    PaintInsertion(true);
    mTextIsFocus = PointInText(x, y);
    const HexInt offset = PointToByteOffset(x, y);
    if (shift) {
        // Shift-click anchors at the current selection's far end: its start when the click is
        // after it, else its end.
        mClickStartOffset = mSelStart < offset ? mSelStart : mSelStart + mSelLength;
    } else {
        mClickStartOffset = mSelStart = offset;
        mSelLength = 0;
    }
    // The old highlight must go at once, or Backspace would seem to act on it.
    Repaint();
    return true;
}

void HexCanvasModel::MouseDrag(HexInt x, HexInt y)
{
    // Each drag event above or below the canvas scrolls one line and pins the point to the first
    // or last visible line.
    if (y < 0 || y > mHeight) {
        if (y < 0) {
            SetTopLine(GetTopLine() - 1);
            x = HexLeftSide();
            y = 1;
        } else {
            SetTopLine(GetTopLine() + 1);
            x = mWidth;
            y = LinesDisplayed() * LinePitch() - 2;
        }
        mOwner.SetScrollPosition(GetTopLine());
    }
    const HexInt offset = PointToByteOffset(x, y);
    // The selection spans anchor and point; mSelDirection records which end moves, for later
    // shift-arrow extension.
    if (offset < mClickStartOffset) {
        mSelStart = offset;
        mSelLength = mClickStartOffset - offset;
        mSelDirection = -1;
    } else {
        mSelStart = mClickStartOffset;
        mSelLength = offset - mClickStartOffset;
        mSelDirection = 1;
    }
    Repaint();
}

bool HexCanvasModel::KeyDown(const std::string& key, bool shift, bool command)
{
    if (mOwner.KeyDown(key))
        return true;
    if (command)
        return false;
    const int code = key.empty() ? 0 : static_cast<unsigned char>(key[0]);
    // Keys are compared by their first byte; kLeft to kDown form one range of arrow codes.
    if (code >= kLeft && code <= kDown) {
        HandleKeyMovement(code, shift);
        return true;
    }
    // Any other key is typed; one that is refused beeps but is still reported as handled.
    if (!HandleTyping(key, false))
        Beep();
    return true;
}

void HexCanvasModel::HandleKeyMovement(HexInt code, bool extend)
{
    if (code < kLeft || code > kDown)
        return;
    if (mInsertionOn)
        PaintInsertion(true);
    const HexInt total = Total();
    const HexInt B = mBytesPerLine;
    if (!extend) {
        std::int64_t target = 0;
        switch (code) {
        // Without shift, left and up move from the selection's start, right and down from its end:
        // right on a selection of 3 at 10 goes to 14.
        case kLeft: target = std::int64_t(mSelStart) - 1; break;
        case kRight: target = std::int64_t(mSelStart) + mSelLength + 1; break;
        case kUp: target = std::int64_t(mSelStart) - B; break;
        default: target = std::int64_t(mSelStart) + mSelLength + B; break;
        }
        target = std::clamp<std::int64_t>(target, 0, total);
        // Beeps when clamping left the caret where it was, at either end of the data.
        if (target == mSelStart && mSelLength == 0)
            Beep();
        const bool hadSelection = mSelLength != 0;
        mSelStart = HexInt(target);
        mSelLength = 0;
        // A collapsed selection needs a full repaint to remove its highlight.
        if (hadSelection)
            Repaint();
        RevealByte(mSelStart);
        PaintInsertion(false);
        return;
    }
    std::int64_t start = mSelStart, length = mSelLength;
    if (length == 0)
        mSelDirection = (code == kLeft || code == kUp) ? -1 : 1;
    const std::int64_t step = (code == kLeft || code == kRight) ? 1 : B;
    const bool backwards = code == kLeft || code == kUp;
    // A backward selection moves its start and keeps its end; a forward one changes only its
    // length.
    if (mSelDirection < 0) {
        start += backwards ? -step : step;
        length += backwards ? step : -step;
    } else {
        length += backwards ? -step : step;
    }
    // Passing the anchor flips the selection: forward 20,1 with Up at 16 per line gives length
    // -15, so start 5, length 15, now backward.
    if (length < 0) {
        start += length;
        length = -length;
        mSelDirection = mSelDirection == 0 ? -1 : -mSelDirection;
    }
    // Then held inside 0 to total, keeping the end where possible.
    if (start < 0) {
        length += start;
        start = 0;
    } else if (start > total) {
        length -= start - total;
        start = total;
    } else if (start + length > total) {
        length = total - start;
    }
    length = std::max<std::int64_t>(0, length);
    if (start == mSelStart && length == mSelLength)
        Beep();
    mSelStart = HexInt(start);
    mSelLength = HexInt(length);
    // The moving end is scrolled into view.
    RevealByte(mSelDirection < 0 ? mSelStart : mSelStart + mSelLength);
    Repaint();
}

void HexCanvasModel::ClampCaret()
{
    const HexInt total = Total();
    if (mSelStart < 0) {
        // A negative start shortens the length by the same amount, so the end stays put.
        mSelLength = std::max<HexInt>(0, mSelLength + mSelStart);
        mSelStart = 0;
    }
    mSelStart = std::min(mSelStart, total);
    mSelLength = std::clamp<HexInt>(mSelLength, 0, total - mSelStart);
}

void HexCanvasModel::InsertText(const std::string& text)
{
    // With nothing selected the text goes in at the caret, else it replaces the selection.
    if (mSelLength < 1)
        mOwner.InsertData(text, mSelStart);
    else
        mOwner.ModifyData(text, mSelStart, mSelLength);
}

bool HexCanvasModel::HandleTyping(const std::string& key, bool asText)
{
    if (!mWriteable)
        return false;
    ClampCaret();
    // Backspace deletes the selection, or the byte before the caret; at offset 0 with nothing
    // selected it is refused.
    if (key == "\x08") {
        if (mSelLength > 0) {
            mOwner.DeleteData(mSelLength, mSelStart);
            mSelLength = 0;
        } else {
            if (mSelStart < 1)
                return false;
            mOwner.DeleteData(1, mSelStart - 1);
            --mSelStart;
        }
        RevealByte(mSelStart);
        Repaint();
        mOnLowNibble = false;
        return true;
    }
    // Text goes in byte for byte, the caret moves past it and the nibble state is reset.
    if (TextIsFocus() || asText) {
        InsertText(key);
        mOnLowNibble = false;
        mSelLength = 0;
        Repaint();
        mSelStart = clampToInt(std::int64_t(mSelStart) + HexInt(key.size()));
        mLastInsertion = mSelStart;
        return true;
    }
    if (key.empty())
        return false;
    HexInt written = 0;
    // A single digit is typed a nibble at a time. The first inserts a byte with it as the high
    // nibble (A gives 0xA0). The next, if the caret has not moved, sets that byte's low nibble: A
    // then 5 gives 0xA5, with the caret after it.
    if (key.size() == 1) {
        const int v = hexDigitValue(key[0]);
        if (v < 0)
            return false;
        // A caret move since the last digit drops the half-typed byte.
        if (mLastInsertion != mSelStart)
            mOnLowNibble = false;
        std::string before;
        // Completing a byte needs the high nibble just typed in front of the
        // caret; a digit over a selection always starts a new byte.
        if (mSelLength == 0 && mOnLowNibble)
            before = mOwner.GetData(1, mSelStart - 1);
        if (!before.empty()) {
            const auto p = static_cast<unsigned char>(before[0]);
            mOwner.ModifyData(std::string(1, static_cast<char>((p & 0xF0) | v)), mSelStart - 1, 1);
            mOnLowNibble = false;
        } else {
            const std::string high(1, static_cast<char>(v * 16));
            if (mSelLength == 0)
                mOwner.InsertData(high, mSelStart);
            else
                mOwner.ModifyData(high, mSelStart, mSelLength);
            mOnLowNibble = true;
            written = 1;
        }
    } else {
        // Longer keys, such as pasted text, are read as hex pairs; invalid text is refused with
        // nothing changed.
        const std::string bytes = HECConvertTextToBinary(key);
        mOnLowNibble = false;
        if (bytes.empty())
            return false;
        if (mSelLength == 0)
            mOwner.InsertData(bytes, mSelStart);
        else
            mOwner.ModifyData(bytes, mSelStart, mSelLength);
        written = HexInt(bytes.size());
    }
    mSelLength = 0;
    mSelStart += written;
    Repaint();
    mLastInsertion = mSelStart;
    return true;
}

void HexCanvasModel::RevealByte(HexInt offset)
{
    const HexInt B = mBytesPerLine;
    if (B <= 0)
        return;
    const HexInt lines = LinesDisplayed();
    // Scrolls just enough to put the byte on the top line or the last whole line: with 16 per line
    // and 5 lines from 0, offset 90 gives top line (90 - 64) / 16 = 1.
    if (offset < mFirstDisplayedOffset) {
        SetTopLine(offset / B);
        Repaint();
    } else if (std::int64_t(offset) > std::int64_t(mFirstDisplayedOffset) + std::int64_t(lines - 1) * B) {
        SetTopLine(clampToInt((std::int64_t(offset) - std::int64_t(lines - 1) * B) / B));
        Repaint();
    }
}

// Before every repaint. A start raised to 0 keeps the end where it was, so a
// selection never grows past what the user selected.
void HexCanvasModel::SanityChecks()
{
    ClampCaret();
    // The top offset is snapped down to a line start: 37 at 16 per line becomes 32.
    mFirstDisplayedOffset = mBytesPerLine > 0 ? (mFirstDisplayedOffset / mBytesPerLine) * mBytesPerLine : 0;
}

void HexCanvasModel::SetSelection(HexInt start, HexInt length)
{
    std::int64_t s = start, l = length;
    // A negative length selects backwards from start: 10 with -4 becomes 6 with 4.
    if (l < 0) {
        s += l;
        l = -l;
    }
    const HexInt total = Total();
    if (s < 0) {
        l = std::max<std::int64_t>(0, l + s);
        s = 0;
    } else if (s > total) {
        s = total;
    }
    // The range is then held inside the data, so the selection never runs past its end.
    if (s + l > total)
        l = total - s;
    mSelStart = HexInt(s);
    mSelLength = HexInt(l);
    Repaint();
}

} // namespace tb
