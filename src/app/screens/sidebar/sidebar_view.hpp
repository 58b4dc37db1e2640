#pragma once

// The main window's left column: the five screens that cover all apps, the apps with their recent days, "Add an
// app", and a footer pinned below the list. It shows a `SidebarContent` and reports what the user asks for; the
// highlight only moves when the content's selection does, so navigation from anywhere else moves it too.

#include <string>
#include <vector>

#include <QWidget>

#include "app/model/screen.hpp"
#include "app/screens/sidebar/sidebar_content.hpp"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace quillmere {

class SidebarRow;

class SidebarView : public QWidget {
    Q_OBJECT

public:
    explicit SidebarView(QWidget* parent = nullptr);

    void setContent(const SidebarContent& content);
    const SidebarContent& content() const { return content_; }

    // The rows, in order: the five screens, then one per app.
    std::vector<SidebarRow*> rows() const;
    QPushButton* addButton() const { return add_; }
    QLabel* footer() const { return footer_; }

Q_SIGNALS:
    // A row was clicked.
    void screenChosen(const quillmere::Screen& screen);
    // "Stop Watching <name>" was chosen in an app row's menu.
    void removeAsked(const std::string& appId);
    // "Add an app" was pressed.
    void addAsked();

private:
    void showScreens(const std::vector<ScreenRow>& screens);
    void showApps(const std::vector<AppRow>& apps, bool dimmed);
    void showSelection(const std::optional<Screen>& selection);
    // Moves the keyboard's focus from `row` to its neighbour `step` rows away, when there is one.
    void step(const SidebarRow* row, int step);
    void follow(SidebarRow* row);

    SidebarContent content_;
    std::vector<SidebarRow*> screenRows_;
    std::vector<SidebarRow*> appRows_;
    QVBoxLayout* appList_;
    QPushButton* add_;
    QLabel* footer_;
};

}  // namespace quillmere
