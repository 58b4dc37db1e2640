#pragma once

// A verdict word in a tinted capsule: a dot and the word, amber for what needs the user, indigo otherwise. The dot
// takes the colour of the verdict's state when one is given (a "might have" dot is the might-have colour of the
// strips and lanes), else that of the chip's kind.

#include <QString>
#include <QWidget>

#include "app/screens/theme/theme.hpp"

class QLabel;

namespace quillmere {

class Dot;

class VerdictChip : public QWidget {
public:
    VerdictChip(const QString& text, bool amber, QWidget* parent = nullptr);
    void setVerdict(const QString& text, bool amber);
    void setVerdict(const QString& text, bool amber, Theme::Colour dot);
    QString text() const;
    bool amber() const { return amber_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Dot* dot_;
    QLabel* word_;
    bool amber_ = false;
};

}  // namespace quillmere
