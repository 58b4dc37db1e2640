#pragma once

// The one segmented picker of the screens (the toolbar's range, the changes filter, the notice's channel): its
// choices side by side on a rounded track in the fill colour, the chosen one on a pill in the indigo chip's tint,
// outlined and lettered in the link colour. Exactly one choice is chosen at a time; a click chooses without taking
// the keyboard's focus, and the focus, when the keyboard moved it there, is outlined in the tint.

#include <QString>
#include <QWidget>

class QButtonGroup;
class QPushButton;

namespace quillmere {

class SegmentedControl : public QWidget {
    Q_OBJECT

public:
    // `name` is read out by assistive technology; the picker shows no label of its own.
    explicit SegmentedControl(const QString& name, QWidget* parent = nullptr);

    // Adds a choice at the end, known by `id`; the first one added starts chosen.
    QPushButton* addChoice(const QString& text, int id);
    QPushButton* choice(int id) const;
    int chosen() const;
    // Chooses without telling `picked`.
    void choose(int id);

Q_SIGNALS:
    // A click or key chose `id`, also the one already chosen.
    void picked(int id);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QButtonGroup* choices_;
};

}  // namespace quillmere
