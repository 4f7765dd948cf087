#include "layout/layout_batches.h"

#include "shell/main_wnd.h"

namespace tb::layout {

// Not laid out yet.
void createSetupPagePorts(mainWND&) {}

} // namespace tb::layout
