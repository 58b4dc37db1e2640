/*
 * A fallback page: a title label inside 32 and 28 pixel margins, with a stretch below that keeps
 * the label at the top.
 */
#include "app/screens/pieces/screen_page.hpp"

#include <QVBoxLayout>

#include "app/screens/pieces/text_pieces.hpp"

namespace quillmere {

TitlePage::TitlePage(std::function<std::string()> title, QWidget* parent)
    : ScreenPage(parent), title_(std::move(title)), shown_(new ScreenTitle({}, this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 28, 32, 28);
    column->addWidget(shown_);
    column->addStretch(1);
    // The label starts empty and gets its text here, so construction and every later refresh fill
    // it the same way.
    refresh();
}

void TitlePage::refresh() { shown_->setText(QString::fromStdString(title_())); }

}  // namespace quillmere
