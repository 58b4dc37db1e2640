/*
 * Shows the needs-you list: a title and, under it, one block per section with a heading and a row
 * per item, inside a scrolling page whose content column is at most 900 pixels wide. The
 * constructor builds the fixed frame and calls refresh once. Each later refresh pulls fresh inputs
 * from source_, turns them into NeedsContent, always sets the title, and rebuilds the section
 * blocks only when the sections differ from the last content. shown_ holds the blocks currently in
 * sections_, and headings() and rows() read their widgets back out of those blocks in order.
 */
#include "app/screens/needs/needs_you_view.hpp"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/screens/cards/item_row.hpp"
#include "app/screens/pieces/page_scroll.hpp"
#include "app/screens/pieces/text_pieces.hpp"

namespace quillmere {

namespace {

// Upper bound on the content column's width, applied to the column in the constructor.
constexpr int widest = 900;

}  // namespace

NeedsYouView::NeedsYouView(std::function<NeedsInputs()> source, QWidget* parent)
    : ScreenPage(parent), source_(std::move(source)), title_(new ScreenTitle), sections_(new QVBoxLayout) {
    auto* page = new QWidget;
    auto* across = new QHBoxLayout(page);
    across->setContentsMargins(0, 0, 0, 0);
    auto* column = new QWidget;
    column->setMaximumWidth(widest);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(36, 30, 36, 30);
    stack->setSpacing(24);
    stack->addWidget(title_);
    sections_->setContentsMargins(0, 0, 0, 0);
    sections_->setSpacing(24);
    stack->addLayout(sections_);
    // The stretch under the sections pushes them to the top when the content is shorter than the
    // viewport.
    stack->addStretch(1);
    // At most 900 pixels wide, kept at the leading edge.
    across->addWidget(column, 1);
    across->addStretch(0);

    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(pageScroll(page, this));
    // The first refresh compares against a default-constructed content_, so section blocks are
    // built as soon as the first content's sections differ from that.
    refresh();
}

void NeedsYouView::refresh() {
    // source_ is called on each refresh, so the view sees the model's values at that moment.
    NeedsContent next = needsContent(source_());
    // Rows are built again only when what they show changed, so a refresh keeps the keyboard's place.
    const bool rowsChanged = next.sections != content_.sections;
    // content_ is replaced only after the comparison above, which needs the old sections.
    content_ = std::move(next);
    title_->setText(QString::fromStdString(content_.title));
    if (rowsChanged) showSections();
}

void NeedsYouView::showSections() {
    // Later: the row that was pressed may be the one asking for this redraw.
    for (QWidget* section : shown_) {
        // Each old block leaves the layout and is hidden at once, but is deleted only when control
        // returns to the event loop.
        sections_->removeWidget(section);
        section->hide();
        section->deleteLater();
    }
    shown_.clear();
    for (const NeedsSection& section : content_.sections) {
        auto* block = new QWidget;
        auto* list = new QVBoxLayout(block);
        list->setContentsMargins(0, 0, 0, 0);
        list->setSpacing(0);
        list->addWidget(new ListHeading(QString::fromStdString(section.heading), block));
        // Only the last row of each section is told it is last: with 3 items, index 2 gives index
        // + 1 == 3.
        for (std::size_t index = 0; index < section.items.size(); ++index) {
            auto* row = new ItemRow(section.items[index], index + 1 == section.items.size(), block);
            // A chosen row is passed on as the page's own screenChosen signal.
            connect(row, &ItemRow::chosen, this, &ScreenPage::screenChosen);
            list->addWidget(row);
        }
        sections_->addWidget(block);
        shown_.push_back(block);
    }
}

std::vector<ListHeading*> NeedsYouView::headings() const {
    std::vector<ListHeading*> found;
    // One heading per shown block, in block order; findChild returns the block's first ListHeading
    // child.
    for (QWidget* section : shown_) found.push_back(section->findChild<ListHeading*>());
    return found;
}

std::vector<ItemRow*> NeedsYouView::rows() const {
    std::vector<ItemRow*> found;
    for (QWidget* section : shown_)
        for (ItemRow* row : section->findChildren<ItemRow*>()) found.push_back(row);
    return found;
}

}  // namespace quillmere
