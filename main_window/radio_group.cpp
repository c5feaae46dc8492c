#include "main_window/radio_group.h"

#include <QGroupBox>
#include <QRadioButton>

#include <algorithm>

namespace {

QList<QRadioButton*> RadioItems(const QGroupBox* group)
{
    return group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
}

}  // namespace

int RadioGroupItemIndex(const QGroupBox* group)
{
    const QList<QRadioButton*> items = RadioItems(group);
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i]->isChecked())
            return static_cast<int>(i);
    return -1;
}

void MakeRadioGroupOneTabStop(QGroupBox* group)
{
    const QList<QRadioButton*> items = RadioItems(group);
    // Tab passes over a widget without tab focus, so only the checked
    // button keeps it. With none checked the first one stands for the group.
    const auto follow = [items] {
        const bool anyChecked = std::any_of(items.begin(), items.end(), [](const QRadioButton* b) { return b->isChecked(); });
        for (QRadioButton* item : items) {
            const bool stop = item->isChecked() || (!anyChecked && item == items.front());
            item->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
        }
    };
    for (QRadioButton* item : items)
        QObject::connect(item, &QAbstractButton::toggled, group, follow);
    follow();
}
