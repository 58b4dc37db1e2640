#pragma once

// One selectable row of the sidebar: a screen's symbol, title and badge, or an app's name and strip.

#include <optional>
#include <string>

#include <QWidget>

#include "app/model/screen.hpp"
#include "app/screens/sidebar/sidebar_content.hpp"

class QLabel;
class QMenu;

namespace quillmere {

class StripView;

class SidebarRow : public QWidget {
    Q_OBJECT

public:
    // A screen row.
    explicit SidebarRow(const ScreenRow& row, QWidget* parent = nullptr);
    // An app row.
    SidebarRow(const AppRow& row, bool dimmed, QWidget* parent = nullptr);

    void showScreen(const ScreenRow& row);
    void showApp(const AppRow& row, bool dimmed);
    void setSelected(bool selected);

    const Screen& screen() const { return screen_; }
    bool selected() const { return selected_; }
    QString title() const;
    // The badge as drawn; empty when there is none.
    QString badge() const;
    // The app row's strip; null on a screen row.
    StripView* strip() const { return strip_; }
    // The app row's context menu, one item "Stop Watching <name>", owned by the caller; null on a screen row.
    QMenu* makeMenu();

Q_SIGNALS:
    void chosen(const quillmere::Screen& screen);
    void removeAsked(const std::string& appId);
    // Up (-1) or Down (+1) was pressed while the row had the focus.
    void stepAsked(int step);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void build();
    void showSymbol();

    Screen screen_;
    std::string symbol_;
    std::string appName_;
    bool selected_ = false;
    QLabel* icon_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* badge_ = nullptr;
    StripView* strip_ = nullptr;
};

}  // namespace quillmere
