#pragma once
// The operation-modes chart an editor page's info button opens: a modal
// window over the main window, closed by a click on the chart.
class QWidget;

namespace tb {

// Which page's chart: the bass family's or the guitar family's.
enum class ModesChart { Bass, Guitar };

// Shows the chart modally over parent and returns once a click on it has
// closed the window; the window is destroyed before returning.
void showModesChart(QWidget* parent, ModesChart which);

} // namespace tb
