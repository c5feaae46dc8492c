#pragma once
class QGroupBox;

// A group box of radio buttons used as one choice: the index of the
// checked button in their order in the group, -1 when none is checked.
int RadioGroupItemIndex(const QGroupBox* group);
