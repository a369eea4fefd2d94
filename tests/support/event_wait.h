#pragma once
// Waiting in a test while the window system's events go on being handled, as they would in
// the program's own loop: sockets, timers and message boxes all get their turn.

#include <functional>

// Handles events for about ms milliseconds.
void HandleEventsFor(int ms);
// Handles events until done() holds (true) or ms milliseconds pass (false).
bool HandleEventsUntil(const std::function<bool()>& done, int ms);
