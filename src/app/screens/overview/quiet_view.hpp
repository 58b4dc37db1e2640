#pragma once

// The overview when nothing needs the user: the strip of the last eight days across every app, "Nothing needs
// you." with what is watched, the three fact cards and the link to the week's history. It draws the content it
// is given and reports the link.

#include <array>

#include <QWidget>

#include "app/screens/overview/quiet_content.hpp"

class QLabel;
class QPushButton;

namespace quillmere {

class StripView;

class QuietView : public QWidget {
    Q_OBJECT

public:
    explicit QuietView(QWidget* parent = nullptr);

    void setContent(const QuietContent& content);
    const QuietContent& content() const { return content_; }

    StripView* strip() const { return strip_; }
    QLabel* title() const { return title_; }
    QLabel* sentence() const { return sentence_; }
    // Each fact card's label, value and note.
    std::array<QLabel*, 3> fact(std::size_t index) const { return facts_.at(index); }
    QPushButton* historyLink() const { return history_; }

Q_SIGNALS:
    // "See the week anyway" was pressed.
    void historyAsked();

private:
    QuietContent content_;
    StripView* strip_;
    QLabel* title_;
    QLabel* sentence_;
    std::array<std::array<QLabel*, 3>, 3> facts_{};
    QPushButton* history_;
};

}  // namespace quillmere
