#pragma once

// The settings window's content: five tabs, "General", "Watching", "Notifications", "Connections" and
// "Appearance", each with its symbol. The tabs are 560 wide and as tall as the selected tab needs: the hidden
// tabs do not count, so the window grows and shrinks as the user moves between them. The connections, which grow
// with the apps, scroll once they are taller than `tallestPage`. A tab whose content changes while it is shown (a
// connection saved, a line saying why "Open at login" did not take) is measured again.

#include <QWidget>

class QTabWidget;

namespace quillmere {

class ConnectionSettings;
class GeneralSettings;
class SettingsModel;

class SettingsView : public QWidget {
public:
    explicit SettingsView(SettingsModel& model, QWidget* parent = nullptr);

    // Reads the model again: the apps, the counts and the connections.
    void refresh();

    QTabWidget* tabs() const { return tabs_; }

    static constexpr int tabWidth = 560;
    static constexpr int tallestPage = 560;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Lets only the selected tab decide the height.
    void fit();
    // Fits once the event loop turns, however many of the pages' layouts asked for it meanwhile.
    void fitSoon();

    bool fitPending_ = false;
    QTabWidget* tabs_;
    GeneralSettings* general_;
    ConnectionSettings* connections_;
};

}  // namespace quillmere
