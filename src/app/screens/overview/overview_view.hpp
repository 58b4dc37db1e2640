#pragma once

// The overview screen: what needs the user now across all watched apps. With no apps it says so; with nothing
// needing the user it shows the quiet overview; otherwise the answer, a card per app, the first needs and the
// dates coming up ("Reading…" and empty lists until the first overview). While it is on screen it runs the
// rating task, which clears the model's rating moment.

#include <functional>
#include <vector>

#include "app/screens/overview/overview_content.hpp"
#include "app/screens/overview/overview_inputs.hpp"
#include "app/screens/overview/rating_task.hpp"
#include "app/screens/pieces/screen_page.hpp"

class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace quillmere {

class AppCard;
class HairlineRow;
class ItemRow;
class QuietView;
class WrappingText;
class ScreenTitle;

// How the overview's rating task waits, and how it tells that the application is the active one (by default the
// event loop's timers and the application's state).
struct RatingTiming {
    RatingTask::After after = RatingTask::timers();
    std::function<bool()> applicationActive;
};

class OverviewView : public ScreenPage {
    Q_OBJECT

public:
    // `source` gives the model's current values on every refresh.
    explicit OverviewView(std::function<OverviewInputs()> source, RatingTiming rating = {}, QWidget* parent = nullptr);

    void refresh() override;

    const OverviewContent& content() const { return content_; }
    // One of the three is visible, by the state.
    QWidget* noApps() const { return noApps_; }
    QuietView* quiet() const { return quiet_; }
    QWidget* busy() const { return busy_; }

    ScreenTitle* title() const { return title_; }
    QLabel* detail() const { return detail_; }
    // The cards in the apps' order, and how many columns the grid has.
    std::vector<AppCard*> cards() const { return cards_; }
    int columns() const { return content_.columns; }
    std::vector<ItemRow*> needRows() const { return needRows_; }
    QPushButton* allNeeds() const { return allNeeds_; }
    // Each coming-up row: its line and its day.
    std::vector<HairlineRow*> dateRows() const { return dateRows_; }
    WrappingText* noDates() const { return noDates_; }
    const RatingTask& ratingTask() const { return rating_; }

Q_SIGNALS:
    // The rating task found the moment may be cleared.
    void ratingSeen();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showBusy(const OverviewInputs& inputs, bool needsChanged, bool datesChanged);
    void showCards(const OverviewInputs& inputs);
    void showNeeds();
    void showDates();

    std::function<OverviewInputs()> source_;
    std::function<bool()> applicationActive_;
    OverviewContent content_;
    std::optional<Overview> overview_;
    bool pending_ = false;
    RatingTask rating_;

    QWidget* noApps_;
    QuietView* quiet_;
    QWidget* busy_;
    ScreenTitle* title_;
    QLabel* detail_;
    QGridLayout* grid_;
    std::vector<AppCard*> cards_;
    QVBoxLayout* needList_;
    std::vector<ItemRow*> needRows_;
    QPushButton* allNeeds_;
    QVBoxLayout* dateList_;
    std::vector<HairlineRow*> dateRows_;
    // What each date row shows, in the same order.
    std::vector<ComingUpRow> shownDates_;
    WrappingText* noDates_;
};

}  // namespace quillmere
