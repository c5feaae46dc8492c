/*
 * Emits one signal for picks by mouse or keyboard: a click emits directly, while a key press
 * compares the selected entry before and after its handling.
 */
#include "main_window/list_box.h"

#include <QKeyEvent>

TListBox::TListBox(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { emit Picked(); });
}

const QListWidgetItem* TListBox::SelectedEntry() const
{
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

void TListBox::keyPressEvent(QKeyEvent* event)
{
    const QListWidgetItem* before = SelectedEntry();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && currentItem() != nullptr && !currentItem()->isSelected()) {
        // The list takes the focus with its first entry highlighted but not
        // selected; Enter picks what the highlight shows.
        setCurrentItem(currentItem(), QItemSelectionModel::ClearAndSelect);
        event->accept();
    } else {
        // The base class may move the selection here, so the second reading must come after it.
        QListWidget::keyPressEvent(event);
    }
    const QListWidgetItem* after = SelectedEntry();
    // A key that clears the selection leaves null here and emits nothing.
    if (after != nullptr && after != before)
        emit Picked();
}
