#pragma once

// The history screen: the last eight UTC days as a time chart of vendor incidents, failures on the apps' own side
// and releases the apps use, with a sentence counting the incidents above it and a card telling one incident
// below. The one thing it keeps is the incident whose bar was clicked last, kept across refreshes and forgotten
// with the screen.

#include <functional>
#include <optional>
#include <string>

#include "app/screens/history/history_content.hpp"
#include "app/screens/pieces/screen_page.hpp"

class QLabel;
class QUrl;

namespace quillmere {

class HistoryCardView;
class HistoryChart;
class ScreenTitle;

class HistoryView : public ScreenPage {
    Q_OBJECT

public:
    // `source` gives the model's current values on every refresh.
    explicit HistoryView(std::function<HistoryInputs()> source, QWidget* parent = nullptr);

    // Works the window out anew from the present moment, so the first refresh after midnight UTC moves it.
    void refresh() override;

    const std::optional<std::string>& selected() const { return selected_; }
    const HistoryContent& content() const { return content_; }
    QLabel* range() const { return range_; }
    ScreenTitle* title() const { return title_; }
    HistoryChart* chart() const { return chart_; }
    HistoryCardView* card() const { return card_; }

Q_SIGNALS:
    // The card's link to the vendor's page.
    void openAsked(const QUrl& address);

private:
    void choose(const std::string& id);

    std::function<HistoryInputs()> source_;
    std::optional<std::string> selected_;
    HistoryContent content_;
    QLabel* range_;
    ScreenTitle* title_;
    HistoryChart* chart_;
    HistoryCardView* card_;
};

}  // namespace quillmere
