#pragma once

// Step 2 of the add-app sheet: what the reading found, one ticked or unticked row per service, the domain's
// certificate line and the menu of services to add by hand. It shows the state it is given and reports ticks
// and additions.

#include <memory>
#include <vector>

#include <QWidget>

#include "app/screens/manage/found_services.hpp"

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QVBoxLayout;

namespace quillmere {

class ScreenTitle;
class WrappingText;

class CheckStep : public QWidget {
    Q_OBJECT

public:
    // The step holds `catalogue` for as long as it lives: its rows and menu are named from it.
    explicit CheckStep(std::shared_ptr<const Catalogue> catalogue, QWidget* parent = nullptr);

    void setContent(const AddAppState& state, const std::string& home, Date now, const Calendar& calendar);

    QLabel* title() const;
    QLabel* summary() const { return summary_; }
    // One tick box per row, in row order, named by the service's display name.
    const std::vector<QCheckBox*>& ticks() const { return ticks_; }
    // Each row's detail text, in row order.
    const std::vector<WrappingText*>& details() const { return details_; }
    // Hidden without a certificate line.
    QLabel* certificate() const { return certificate_; }
    QPushButton* addButton() const { return add_; }
    QMenu* addMenu() const { return menu_; }

Q_SIGNALS:
    void tickChanged(const quillmere::ServiceRef& service, bool ticked);
    void addAsked(const quillmere::ServiceRef& service);

private:
    void rebuildRows(const std::vector<FoundRow>& rows);

    std::shared_ptr<const Catalogue> catalogue_;
    ScreenTitle* title_;
    QLabel* summary_;
    QVBoxLayout* rowsColumn_;
    std::vector<FoundRow> rows_;
    std::vector<QCheckBox*> ticks_;
    std::vector<WrappingText*> details_;
    QLabel* certificate_;
    QPushButton* add_;
    QMenu* menu_;
};

}  // namespace quillmere
