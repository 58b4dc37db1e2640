#pragma once

// A verdict word in a tinted capsule: a dot and the word, amber for what needs the user, indigo otherwise.

#include <QString>
#include <QWidget>

class QLabel;

namespace quillmere {

class Dot;

class VerdictChip : public QWidget {
public:
    VerdictChip(const QString& text, bool amber, QWidget* parent = nullptr);
    void setVerdict(const QString& text, bool amber);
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
