#pragma once

// The main window's toolbar: the screen's title and subtitle, then at the far end "Leave sample data" while the
// sample is shown and the 8 / 30 / 90 days range picker on the overview and the app pages.

#include <QWidget>

#include "app/screens/main/main_content.hpp"

class QLabel;
class QPushButton;

namespace quillmere {
class SegmentedControl;
}

namespace quillmere {

class MainToolbar : public QWidget {
    Q_OBJECT

public:
    explicit MainToolbar(QWidget* parent = nullptr);

    // `range` is the model's number of days, which the picker shows.
    void setContent(const ToolbarContent& content, int range);

    QLabel* title() const { return title_; }
    QLabel* subtitle() const { return subtitle_; }
    QPushButton* leaveSample() const { return leave_; }
    // The picker, hidden when the screen has none; its choices are known by their number of days.
    SegmentedControl* rangePicker() const { return picker_; }
    QPushButton* rangeButton(int days) const;

Q_SIGNALS:
    void leaveSampleAsked();
    // A range was picked, also the one already shown.
    void rangePicked(int days);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* title_;
    QLabel* subtitle_;
    QPushButton* leave_;
    SegmentedControl* picker_;
};

}  // namespace quillmere
