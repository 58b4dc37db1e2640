#pragma once

// One watched app as a card of the overview's grid: its name and kind, how many services it uses, its strip over
// the overview's range and the line under it. The whole card is one button that opens the app's page, and one
// spoken element.

#include <QAbstractButton>

#include "app/model/screen.hpp"
#include "app/screens/cards/app_card_content.hpp"

class QLabel;
class QVBoxLayout;

namespace quillmere {

class StripView;
class CountLine;

class AppCard : public QAbstractButton {
    Q_OBJECT

public:
    explicit AppCard(const AppCardContent& content, QWidget* parent = nullptr);

    // A new range gives the strip its own cell size.
    void setContent(const AppCardContent& content);
    const AppCardContent& content() const { return content_; }

    QLabel* name() const { return name_; }
    QLabel* kind() const { return kind_; }
    // The count as drawn: the figure and the word after it.
    QString figure() const;
    QString unit() const;
    StripView* strip() const { return strip_; }
    QLabel* note() const { return note_; }

Q_SIGNALS:
    // Pressed: the app's page.
    void chosen(const quillmere::Screen& screen);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placeStrip(int range);

    AppCardContent content_;
    QVBoxLayout* column_;
    QLabel* name_;
    QLabel* kind_;
    CountLine* count_;
    StripView* strip_ = nullptr;
    QLabel* note_;
};

}  // namespace quillmere
