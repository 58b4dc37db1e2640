#pragma once

// The needs-you screen: every attention item that needs the user, under "Now" and "This week", and below them
// the incidents of the last two days that can wait, under "When you can" and "Seen, not yours". Each row opens
// its item's screen.

#include <functional>
#include <vector>

#include "app/screens/needs/needs_content.hpp"
#include "app/screens/pieces/screen_page.hpp"

class QVBoxLayout;

namespace quillmere {

class ItemRow;
class ListHeading;
class ScreenTitle;

class NeedsYouView : public ScreenPage {
    Q_OBJECT

public:
    // `source` gives the model's current values on every refresh.
    explicit NeedsYouView(std::function<NeedsInputs()> source, QWidget* parent = nullptr);

    void refresh() override;

    const NeedsContent& content() const { return content_; }
    ScreenTitle* title() const { return title_; }
    // The section headings and the rows, top to bottom.
    std::vector<ListHeading*> headings() const;
    std::vector<ItemRow*> rows() const;

private:
    void showSections();

    std::function<NeedsInputs()> source_;
    NeedsContent content_;
    ScreenTitle* title_;
    QVBoxLayout* sections_;
    std::vector<QWidget*> shown_;
};

}  // namespace quillmere
