#pragma once

#include <QListWidget>

#include <functional>

namespace editor {

// A list in which an entry is chosen as in any list: by a click on it, the
// current entry included, or by moving the selection with the keys. Focus
// arriving in the list, which makes an entry current, chooses nothing.
class ChoiceList : public QListWidget {
public:
    ChoiceList(std::function<void(int row)> chosen, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int selectedRow() const;

    std::function<void(int row)> chosen_;
};

} // namespace editor
