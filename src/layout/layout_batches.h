#pragma once
// The main window's layout batches, one per page group, each in its own file.
// createLayoutBatches runs them in creation order after PagePanel2.
class mainWND;

namespace tb::layout {

void createGuitarPage(mainWND& w);        // guitar editor page
void createBassPage(mainWND& w);          // bass editor page with its inner wah / live EQ panel
void createLibraryPage(mainWND& w);       // library page: the three lists and their companions
void createSetupPagePorts(mainWND& w);    // setup page: device and port controls
void createSetupPageOptions(mainWND& w);  // setup page: options, tuner sliders, device radios, channel
void createPresetStrip(mainWND& w);       // preset strip and status row below the page panel

} // namespace tb::layout
