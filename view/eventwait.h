#pragma once
// A pause of the GUI thread that keeps the window live: events, timers and
// repaints are handled until the time has passed.
void waitProcessingEvents(int milliseconds);
