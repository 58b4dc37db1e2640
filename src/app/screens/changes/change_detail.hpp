#pragma once

// The detail of one change group: the verdict, the versions and when they came out, the vendor's own line quoted
// word for word, the app's code where it meets that line, the summary block, and the ways out (open the file, read
// the notes). Built for one group id; the changes screen gives it the group again on every refresh, so a summary
// that arrives or a verdict that changes redraws it in place and the scroll position stays.
//
// Code lines are asked for once per location while the detail lives, away from the main thread (from the sample's
// code while sample data is shown); a card shows its fallback line until they arrive, and an answer that comes
// after the detail is gone is dropped.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QWidget>

#include "app/screens/changes/change_detail_content.hpp"
#include "core/model/calendar.hpp"
#include "core/watch/overview/change_group.hpp"

class QLabel;

namespace quillmere {
class SelectableText;
}
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace quillmere {

class ChangeActions;
class CodeCard;
class VerdictChip;

struct ChangeDetailInputs {
    ChangeGroup group;
    Date now{};
    Calendar calendar = Calendar::utc();
    bool isDemo = false;
    // The stored on-device summary of the group.
    std::optional<std::string> summary;
    bool summariesAvailable = false;

    friend bool operator==(const ChangeDetailInputs&, const ChangeDetailInputs&) = default;
};

// The quoted line, drawn with a bar on its leading edge.
class QuoteText;

class ChangeDetail : public QWidget {
public:
    // Asks `actions` for the group's summary once, now. `actions` must outlive the detail.
    ChangeDetail(const ChangeDetailInputs& inputs, ChangeActions& actions, QWidget* parent = nullptr);

    const std::string& groupId() const { return inputs_.group.id; }
    // Redraws for the same group's newer values.
    void setInputs(const ChangeDetailInputs& inputs);

    const ChangeDetailContent& content() const { return content_; }
    VerdictChip* chip() const { return chip_; }
    QLabel* heading() const { return heading_; }
    QLabel* sub() const { return sub_; }
    // The quote and its "Found word for word in" line; hidden without a quote.
    SelectableText* quote() const;
    QLabel* foundIn() const { return foundIn_; }
    QLabel* reason() const { return reason_; }
    std::vector<CodeCard*> cards() const { return cards_; }
    QLabel* summaryHeading() const { return summaryHeading_; }
    QLabel* summary() const { return summary_; }
    QLabel* summaryMissing() const { return summaryMissing_; }
    QPushButton* openButton() const { return open_; }
    QPushButton* notesLink() const { return notes_; }
    QScrollArea* scroll() const { return scroll_; }
    // Every location asked for has its answer.
    bool linesSettled() const { return read_.size() == asked_.size(); }

private:
    void display(const ChangeDetailContent& content);
    void showCards();
    void linesFor(CodeCard& card);

    ChangeDetailInputs inputs_;
    ChangeActions& actions_;
    ChangeDetailContent content_;
    // Lines read for a location ("file:line"), and the locations asked for.
    std::map<std::string, std::vector<NumberedLine>> read_;
    std::set<std::string> asked_;

    QScrollArea* scroll_;
    VerdictChip* chip_;
    QLabel* heading_;
    QLabel* sub_;
    QWidget* quoted_;
    QuoteText* quote_;
    QLabel* foundIn_;
    QLabel* reason_;
    QWidget* code_;
    QVBoxLayout* cardList_;
    std::vector<CodeCard*> cards_;
    QLabel* summaryHeading_;
    QLabel* summary_;
    QLabel* summaryMissing_;
    QPushButton* open_;
    QPushButton* notes_;
};

}  // namespace quillmere
