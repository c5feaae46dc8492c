/*
 * Finds the checked button by walking the group's direct children in order; buttons nested deeper
 * are not counted.
 */
#include "main_window/radio_group.h"

#include <QGroupBox>
#include <QRadioButton>

int RadioGroupItemIndex(const QGroupBox* group)
{
    const QList<QRadioButton*> items = group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i]->isChecked())
            return static_cast<int>(i);
    return -1;
}
