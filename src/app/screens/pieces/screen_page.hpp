#pragma once

// A screen view of the detail area. The main window builds one when the screen's identity changes and asks the
// one it has to refresh itself otherwise, so what the user typed, scrolled to or selected survives a refresh.

#include <functional>
#include <string>

#include <QWidget>

#include "app/model/screen.hpp"

class QLabel;

namespace quillmere {

class ScreenPage : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
    // Redraws from the model's current values.
    virtual void refresh() = 0;

Q_SIGNALS:
    // A row, card or link of the page asks for another screen.
    void screenChosen(const quillmere::Screen& screen);
};

// The page of a screen whose own view this build does not have: its title, large, at the top.
class TitlePage : public ScreenPage {
public:
    // `title` gives the text on every refresh.
    TitlePage(std::function<std::string()> title, QWidget* parent = nullptr);
    void refresh() override;

private:
    std::function<std::string()> title_;
    QLabel* shown_;
};

}  // namespace quillmere
