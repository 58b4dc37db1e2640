#pragma once

// The changes screen: on the left the change groups of one half ("For you" or "Not you", both counted over all
// groups) under a segmented picker, on the right the detail of the picked group, else of the first listed one,
// else the half's empty state. The half and the pick survive refreshes and the switch between halves; they go
// with the screen. The detail is built again only when the group it shows is another one.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/changes/changes_content.hpp"
#include "app/screens/pieces/screen_page.hpp"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace quillmere {

class ChangeActions;
class ChangeDetail;
class ChangeRowView;
class SegmentedControl;

class ChangesView : public ScreenPage {
    Q_OBJECT

public:
    // `source` gives the model's current values on every refresh; the details ask `actions`.
    ChangesView(std::function<ChangesInputs()> source, std::shared_ptr<ChangeActions> actions,
                QWidget* parent = nullptr);

    void refresh() override;

    const ChangesContent& content() const { return content_; }
    bool forYou() const { return forYou_; }
    const std::optional<std::string>& selected() const { return selected_; }
    SegmentedControl* filter() const { return filter_; }
    QPushButton* forYouSegment() const;
    QPushButton* notYouSegment() const;
    std::vector<ChangeRowView*> rows() const { return rows_; }
    // The detail of the shown group; null while the empty state shows.
    ChangeDetail* detail() const { return detail_; }
    QWidget* emptyState() const { return empty_; }
    QLabel* emptyTitle() const { return emptyTitle_; }
    // The tick over the empty state's title.
    QLabel* emptyTick() const { return emptyTick_; }
    QLabel* emptyDescription() const { return emptyDescription_; }

private:
    void showHalf(bool forYou);
    void pick(const std::string& id);
    void showRows();
    void showDetail(const ChangesInputs& inputs);

    std::function<ChangesInputs()> source_;
    std::shared_ptr<ChangeActions> actions_;
    bool forYou_ = true;
    std::optional<std::string> selected_;
    ChangesContent content_;
    bool rowsShown_ = false;

    SegmentedControl* filter_;
    QVBoxLayout* rowList_;
    std::vector<ChangeRowView*> rows_;
    QVBoxLayout* detailArea_;
    ChangeDetail* detail_ = nullptr;
    QWidget* empty_;
    QLabel* emptyTick_ = nullptr;
    QLabel* emptyTitle_;
    QLabel* emptyDescription_;
};

}  // namespace quillmere
