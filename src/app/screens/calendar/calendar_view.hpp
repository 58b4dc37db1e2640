#pragma once

// The calendar screen: a sentence counting the dates of the year ahead and naming the next, the counts by what the
// user has to do, the year track, and the dates grouped under "Passed, still in your code", "Needs you, in order",
// "Renews by itself" and "Missing". It keeps nothing of its own between refreshes.

#include <functional>
#include <vector>

#include "app/screens/calendar/calendar_content.hpp"
#include "app/screens/pieces/screen_page.hpp"

class QLabel;
class QVBoxLayout;

namespace quillmere {

class HairlineRow;
class ListHeading;
class ScreenTitle;
class YearTrack;

class CalendarView : public ScreenPage {
    Q_OBJECT

public:
    // `source` gives the model's current values on every refresh.
    explicit CalendarView(std::function<CalendarInputs()> source, QWidget* parent = nullptr);

    void refresh() override;

    const CalendarContent& content() const { return content_; }
    ScreenTitle* title() const { return title_; }
    QLabel* summary() const { return summary_; }
    YearTrack* track() const { return track_; }
    // The section headings and the rows, top to bottom.
    std::vector<ListHeading*> headings() const;
    std::vector<HairlineRow*> rows() const;

private:
    void showSections();

    std::function<CalendarInputs()> source_;
    CalendarContent content_;
    ScreenTitle* title_;
    QLabel* summary_;
    YearTrack* track_;
    QVBoxLayout* sections_;
    std::vector<QWidget*> shown_;
};

}  // namespace quillmere
