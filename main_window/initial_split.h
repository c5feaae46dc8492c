#pragma once
class QSplitter;

// Gives the splitter's first pane `width` pixels once the splitter is first
// shown (before that it has no real size), and lets only the second pane
// grow and shrink with the window, down to the splitter's smallest width,
// at which the first pane still has `width` and the second its own smallest.
void SetInitialFirstPaneWidth(QSplitter* splitter, int width);
