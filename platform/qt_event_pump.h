#pragma once
// Processes the window's pending events on the user-interface thread, as a
// long command does between its steps.
void ProcessPendingEvents();
