/*
 * Runs the page-group creation steps in a fixed order; openControls later replays the open
 * handlers those steps queued.
 */
#include "layout/layout_batches.h"

#include "shell/lifecycle_log.h"
#include "shell/main_wnd.h"

void mainWND::createLayoutBatches()
{
    tb::logStep("createLayoutBatches");
    tb::layout::createGuitarPage(*this);
    tb::layout::createBassPage(*this);
    tb::layout::createLibraryPage(*this);
    tb::layout::createSetupPagePorts(*this);
    tb::layout::createSetupPageOptions(*this);
    tb::layout::createPresetStrip(*this);
}

void mainWND::openControls()
{
    tb::logStep("openControls");
    // Handlers run in the order they were queued during creation.
    for (const auto& open : controlOpenHandlers)
        open();
}
