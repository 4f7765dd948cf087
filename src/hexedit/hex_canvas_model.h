#pragma once
// The hex canvas without widgets: column geometry, displayed texts, scrolling,
// hit-testing, selection, caret and typing. It holds no bytes; it asks its
// owner for them and hands every edit back.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tb {

using HexInt = std::int32_t;

// The owner of the bytes. Argument orders are those of the canvas's events.
class HexCanvasOwner {
public:
    virtual ~HexCanvasOwner() = default;
    virtual HexInt GetTotalDataLength() = 0;
    virtual std::string GetData(HexInt length, HexInt offset) = 0;
    virtual void InsertData(const std::string& data, HexInt offset) = 0;
    virtual void ModifyData(const std::string& data, HexInt offset, HexInt length) = 0;
    virtual void DeleteData(HexInt length, HexInt offset) = 0;
    virtual void SetScrollMaximum(HexInt) {}
    virtual void SetScrollPageIncrement(HexInt) {}
    virtual void SetScrollPosition(HexInt) {}
    // True takes the key or click away from the canvas.
    virtual bool KeyDown(const std::string&) { return false; }
    virtual bool MouseDown(HexInt, HexInt) { return false; }
};

// What the model asks of whatever draws it.
class HexCanvasView {
public:
    virtual ~HexCanvasView() = default;
    virtual void repaint() = 0;
    virtual void caretChanged() = 0;
    virtual void beep() = 0;
};

struct HexRect {
    double x = 0, y = 0, w = 0, h = 0;
    bool operator==(const HexRect&) const = default;
};

struct HexPoint {
    double x = 0, y = 0;
    bool operator==(const HexPoint&) const = default;
};

struct HexSelectionRects {
    std::optional<HexRect> first, middle, last;
};

struct HexCaretLine {
    int x = 0, y0 = 0, y1 = 0; // a vertical line from (x, y0) to (x, y1)
    bool onStripe = false;     // erased in the stripe colour
};

// The one real-to-integer conversion of the canvas: toward zero. NaN gives 0
// and values beyond 32 bits are held at the limits, so no measure, however
// broken, reaches an undefined conversion.
HexInt hexToInt(double v);
// Integer division toward zero, 0 for a divisor of 0; the remainder has the
// sign of the dividend and is the dividend for a divisor of 0.
HexInt hexDiv(HexInt a, HexInt b);
HexInt hexMod(HexInt a, HexInt b);

std::string OffsetTextForPosition(HexInt offset, HexInt digits);
std::string DataToHex(const std::string& bytes);
std::string HECConvertTextToBinary(const std::string& text);
std::vector<HexPoint> RectsToFigureShape(const HexSelectionRects& rects);

class HexCanvasModel {
public:
    static constexpr HexInt kLeft = 28, kRight = 29, kUp = 30, kDown = 31;

    explicit HexCanvasModel(HexCanvasOwner& owner, HexCanvasView* view = nullptr);

    // Opening defaults (the owner's own set-up follows).
    void Open();
    void SetSize(HexInt width, HexInt height);
    // Measured metrics: character cell width, line height, and for every byte
    // whether the text column shows it as ".". Bytes 0, 10 and 13 always are.
    void SetMetrics(double charWidth, double lineHeight, const std::array<bool, 256>& shownAsDot);

    // Geometry, in canvas pixels.
    HexInt OffsetLeftSide() const { return 5; }
    HexInt LeftHandWidth() const;
    HexInt HexLeftSide() const { return LeftHandWidth(); }
    HexInt TextLeftSide() const;
    HexInt TextAreaWidth() const;
    HexInt HexAreaWidth() const;
    HexInt LinesDisplayed() const;
    HexInt LinePitch() const; // whole-pixel line height, used for drawing and hit-testing alike
    HexInt GetOffsetCharLength() const { return mOffsetDigits; }
    bool MetricsUsable() const;

    // Bytes per line and offset digits from the current size, metrics and data
    // length; then selection clamping, scroll events and the three texts.
    void CalculateDisplayedText();
    const std::vector<std::string>& OffsetLines() const { return mOffsetsAsDisplayed; }
    const std::vector<std::string>& HexLines() const { return mDataAsDisplayed; }
    const std::vector<std::string>& TextLines() const { return mTextAsDisplayed; }

    void SetNumberOfCharactersForOffset(HexInt digits) { mCharactersForOffset = digits; }
    void SetVisibilityOfText(bool v) { mShowText = v; }
    bool VisibilityOfText() const { return mShowText; }
    void SetDrawStripes(bool v) { mDrawStripes = v; }
    bool DrawStripes() const { return mDrawStripes; }
    HexInt CharactersForOffset() const { return mCharactersForOffset; }

    void SetTopLine(HexInt line);
    HexInt GetTopLine() const;
    bool ByteIsVisible(HexInt offset) const;
    HexInt FirstDisplayedOffset() const { return mFirstDisplayedOffset; }
    HexInt BytesPerLine() const { return mBytesPerLine; }
    HexInt BytesPerGroup() const { return mBytesPerGroup; }
    double CharWidth() const { return mMWidth; }

    // Painting helpers.
    std::vector<HexInt> StripeLines() const;
    HexSelectionRects SelectionRects(bool textColumn) const;
    bool CaretDrawable() const;
    HexCaretLine CaretLine() const;
    bool InsertionOn() const { return mInsertionOn; }
    void PaintInsertion(bool erase);
    void BlinkInsertion();

    // Interaction.
    bool TextIsFocus() const { return mShowText && mTextIsFocus; }
    bool HexIsFocus() const { return !TextIsFocus(); }
    bool PointInText(HexInt x, HexInt y) const;
    HexInt PointToByteOffset(HexInt x, HexInt y);
    bool MouseDown(HexInt x, HexInt y, bool shift);
    void MouseDrag(HexInt x, HexInt y);
    // key: the typed text; the arrows come as the single characters 28 to 31,
    // Backspace as 8. Returns false when the canvas leaves the key alone.
    bool KeyDown(const std::string& key, bool shift, bool command);
    void HandleKeyMovement(HexInt code, bool extend);
    bool HandleTyping(const std::string& key, bool asText);
    void RevealByte(HexInt offset);
    void UpdateByteRange(HexInt, HexInt) { Repaint(); }
    HexInt SelectionStart() const { return mSelStart; }
    HexInt SelectionLength() const { return mSelLength; }
    HexInt SelectionDirection() const { return mSelDirection; }
    void SetSelection(HexInt start, HexInt length);
    bool HasSelection() const { return mSelLength > 0; }
    void SetWriteable(bool v) { mWriteable = v; }
    bool Writeable() const { return mWriteable; }
    bool OnLowNibble() const { return mOnLowNibble; }

    // Asks for a full repaint; a repaint hides the caret.
    void Repaint();

private:
    HexInt Total();
    HexInt LeftHandWidthFor(HexInt digits) const;
    HexInt BytesPerLineFor(HexInt leftHandWidth) const;
    void UpdateLayout();
    void SanityChecks();
    void ClampCaret();
    void InsertText(const std::string& text);
    void Beep();

    HexCanvasOwner& mOwner;
    HexCanvasView* mView;

    HexInt mWidth = 0, mHeight = 0;
    std::vector<std::string> mDataAsDisplayed, mOffsetsAsDisplayed, mTextAsDisplayed;
    HexInt mCharactersForOffset = 0;
    HexInt mOffsetDigits = 0;
    bool mShowText = false;
    double mMWidth = 0, mXHeight = 0;
    HexInt mFirstDisplayedOffset = 0;
    HexInt mBytesPerLine = 0;
    HexInt mBytesPerGroup = 0;
    bool mDrawStripes = false;
    bool mWriteable = false;
    HexInt mSelStart = 0, mSelLength = 0;
    bool mInsertionOn = false;
    HexInt mSelDirection = 0;
    bool mTextIsFocus = false;
    HexInt mClickStartOffset = 0;
    bool mOnLowNibble = false;
    HexInt mLastInsertion = 0;
    std::array<bool, 256> mShownAsDot{};
};

} // namespace tb
