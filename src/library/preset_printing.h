#pragma once
// Printing the preset reference sheet: the kept page setup and the dialogs.
#include <functional>

class QPrinter;

namespace tb {

// The system dialogs; each returns true when the user accepted. Tests put
// their own here (for example one that prints to a PDF file).
struct PrintDialogs {
    std::function<bool(QPrinter&)> pageSetup;
    std::function<bool(QPrinter&)> print;
};
void setPrintDialogs(PrintDialogs dialogs); // empty functions restore the system's
// The page setup kept between Page Setup and printing; null until one is made.
QPrinter* keptPageSetup();
void resetPageSetup();

} // namespace tb
