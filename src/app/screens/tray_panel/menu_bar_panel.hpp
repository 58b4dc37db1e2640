#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "app/screens/tray_panel/panel_content.hpp"
#include "core/watch/overview/strip_day.hpp"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace quillmere {

class PanelRowButton;
class StripView;

// The tray panel: what needs the user, the next dates and the way back to the main window, 340 wide. It shows
// the content it is given and says what the user chose; the owner feeds it from the model.
//
// Laying it out again keeps what it can: the heading and the footer stay, a row whose item is still listed is
// kept and told its new texts, and the parts that go leave at once but are deleted only once control is back in
// the event loop (a row's click may be what asked for the new content).
class MenuBarPanel : public QWidget {
    Q_OBJECT

public:
    explicit MenuBarPanel(QWidget* parent = nullptr);

    // Lays the panel out afresh. `strip` holds the day cells of the content's strip app (8 days).
    void setContent(const PanelContent& content, const std::vector<StripDay>& strip);
    // The panel's width is fixed: its height is what its wrapped lines need at that width (a coming-up line that
    // wraps beside its date included), not what they would need laid out unwrapped.
    QSize sizeHint() const override;

Q_SIGNALS:
    // A row was clicked: open the main window on that item.
    void itemChosen(const AttentionItem& item);
    // "Open Quillmere" was clicked.
    void openRequested();

private:
    void showStrip(const PanelContent& content, const std::vector<StripDay>& strip);
    void showRows(const std::vector<PanelRow>& rows);
    void showComingUp(const std::vector<ComingUpLine>& lines, const std::string& unread);
    void showQuiet(const std::optional<std::string>& quietUntil);

    QVBoxLayout* column_;
    QLabel* title_;
    QLabel* lastPass_;
    // What isn't checked, under the title; hidden when all is.
    QLabel* unchecked_;
    StripView* strip_ = nullptr;
    QWidget* rowList_;
    QVBoxLayout* rowColumn_;
    std::vector<PanelRowButton*> rows_;
    std::vector<QWidget*> rowDividers_;
    QWidget* comingUp_ = nullptr;
    QHBoxLayout* footerRow_;
    QLabel* quiet_ = nullptr;
};

}  // namespace quillmere
