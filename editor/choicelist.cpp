#include "editor/choicelist.h"

namespace editor {

ChoiceList::ChoiceList(std::function<void(int row)> chosen, QWidget* parent)
    : QListWidget(parent)
    , chosen_(std::move(chosen))
{
    // Press and release on one entry; a double click is one click of it.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { chosen_(index.row()); });
}

void ChoiceList::keyPressEvent(QKeyEvent* event)
{
    const int before = selectedRow();
    QListWidget::keyPressEvent(event);
    const int after = selectedRow();
    if (after >= 0 && after != before)
        chosen_(after);
}

int ChoiceList::selectedRow() const
{
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.front());
}

} // namespace editor
