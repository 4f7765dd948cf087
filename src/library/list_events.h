#pragma once
// The library lists' key and focus events, and type-select.
#include <QChar>
#include <QString>

#include <functional>

class ListBox;

namespace tb {

// Calls key(code, text) for each key pressed in the list, code being the
// key's character code (8 Backspace or Delete, 9 Tab, 13 Return, else the
// typed character); true consumes the key. focus(true / false) when the list
// gains or loses the keyboard focus.
void watchListEvents(ListBox* list, std::function<bool(int, const QString&)> key, std::function<void(bool)> focus);
// Ends what watchListEvents started: no more calls for the list.
void unwatchListEvents(ListBox* list);

// The first row whose text in `column` begins with `typed` (letter case
// ignored) becomes the only selected row and the top visible one; no match
// leaves no row selected.
void typeSelect(ListBox* list, int column, QChar typed);

} // namespace tb
