#pragma once
// A wait on the user-interface thread that keeps the window painted.
//
// For the waits that must keep every command from starting (the slide
// show's interval, the pause per folder level of a delete): timers, posted
// events, repaints and calls from worker threads are processed, but the
// user's input is held back and delivered once the wait has ended.
void WaitServingNonInputEvents(int milliseconds);
