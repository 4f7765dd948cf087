// The tick scale beside a parameter slider: eleven evenly spaced marks, the
// top, middle and bottom ones long and thick. It does not follow the slider.
#pragma once

#include <QColor>
#include <QWidget>

#include <vector>

class QPainter;

class hashMark : public QWidget {
    Q_OBJECT
public:
    explicit hashMark(QWidget* parent = nullptr);

    // While true, painting draws the vertical scale; false at creation, set by
    // the window when the scale opens.
    bool drawVert = false;

    // Draws the scale into g over the widget's width and height.
    void drawHashVertical(QPainter& g);

    struct Tick {
        int y = 0;       // top row of the mark
        int length = 0;  // from the left edge
        int thickness = 0;
        bool operator==(const Tick&) const = default;
    };
    // The marks for a w x h scale: step h / 10 (whole), marks at 0, step, ...
    // while not below h, long (w, 2 thick) at 0, 5 * step and 10 * step, short
    // (w / 2, 1 thick) elsewhere. A scale shorter than 10 pixels has none.
    static std::vector<Tick> tickMarks(int w, int h);

    static inline const QColor kTickColor{0x4C, 0x4C, 0x4C};

protected:
    void paintEvent(QPaintEvent* event) override;
};
