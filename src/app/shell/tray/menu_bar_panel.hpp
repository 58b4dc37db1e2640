#pragma once

#include <vector>

#include <QWidget>

#include "app/shell/tray/panel_content.hpp"
#include "core/watch/overview/strip_day.hpp"

class QVBoxLayout;

namespace quillmere {

// The tray panel: what needs the user, the next dates and the way back to the main window, 340 wide. It shows
// the content it is given and says what the user chose; the owner feeds it from the model.
class MenuBarPanel : public QWidget {
    Q_OBJECT

public:
    explicit MenuBarPanel(QWidget* parent = nullptr);

    // Lays the panel out afresh. `strip` holds the day cells of the content's strip app (8 days).
    void setContent(const PanelContent& content, const std::vector<StripDay>& strip);

Q_SIGNALS:
    // A row was clicked: open the main window on that item.
    void itemChosen(const AttentionItem& item);
    // "Open Quillmere" was clicked.
    void openRequested();

private:
    void clear();

    QVBoxLayout* column_;
};

}  // namespace quillmere
