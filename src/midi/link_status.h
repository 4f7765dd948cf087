#pragma once
// The status row and strip controls the MIDI link drives. Each is looked up by
// name and left alone when its page has not created it.
#include <QString>

#include <string_view>

class ListBox;
class mainWND;
class QPixmap;

namespace tb {

// Device text made fit to show: printable ASCII, at most 256 characters.
QString displayText(std::string_view text);
// productNameST, as plain text.
void setStatusText(mainWND& w, const QString& text);
// The link status icon's picture; unchanged when it already shows it.
void setLinkIcon(mainWND& w, const QPixmap* picture);
void setControlEnabled(mainWND& w, const char* name, bool enabled);
// The status row's progress wheel, shown and turning, or hidden.
void showStatusWheel(mainWND& w, bool on);
// PagePanel2 to `page` unless it shows it already.
void showEditorPage(mainWND& w, int page);
// The amp preset list's row whose column-0 tag is the preset number; -1 for
// none. Rows are found by tag: the user may have sorted the list.
int rowOfPreset(const ListBox* list, int presetNumber);

} // namespace tb
