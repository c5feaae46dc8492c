#pragma once
// The folder list: a list box that reports each pick of an entry by the
// user, by mouse or keyboard, through one signal.

#include <QListWidget>

class TListBox : public QListWidget {
    Q_OBJECT

public:
    explicit TListBox(QWidget* parent = nullptr);

signals:
    // A click on an entry (the selected one too: picking it again counts),
    // or a change of the selected entry made from the keyboard: arrows,
    // Home, End, the page keys, typed letters, Space, and Enter on an entry
    // that is highlighted but not yet selected. A selection that the
    // program makes reports nothing.
    void Picked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    const QListWidgetItem* SelectedEntry() const;
};
