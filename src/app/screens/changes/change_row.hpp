#pragma once

// A row of the changes list: the group's title (semibold when it is for the user) with its dates on the same
// baseline, and the subtitle under them. A click, or Return or Space while it has the keyboard, picks it.

#include <string>

#include <QWidget>

#include "app/screens/changes/changes_content.hpp"

class QLabel;

namespace quillmere {
class WrappingText;
}

namespace quillmere {

class ChangeRowView : public QWidget {
    Q_OBJECT

public:
    explicit ChangeRowView(const ChangeRow& row, QWidget* parent = nullptr);

    const ChangeRow& row() const { return row_; }
    void setSelected(bool selected);
    bool selected() const { return selected_; }
    WrappingText* title() const { return title_; }
    QLabel* dates() const { return dates_; }
    WrappingText* subtitle() const { return subtitle_; }

Q_SIGNALS:
    void chosen(const std::string& id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    ChangeRow row_;
    bool selected_ = false;
    WrappingText* title_;
    QLabel* dates_;
    WrappingText* subtitle_;
};

}  // namespace quillmere
