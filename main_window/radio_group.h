#pragma once
class QGroupBox;

// A group box of radio buttons used as one choice: the index of the
// checked button in their order in the group, -1 when none is checked.
int RadioGroupItemIndex(const QGroupBox* group);

// Makes the group one stop of the Tab key, entered on its checked button
// whichever way that button was checked; the arrow keys move between the
// buttons as before, and a click still checks and focuses any of them.
void MakeRadioGroupOneTabStop(QGroupBox* group);
