#include "app/screens/pieces/page_scroll.hpp"

#include <QScrollArea>

namespace quillmere {

QScrollArea* pageScroll(QWidget* content, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    // After setWidget, which fills the content with the window colour: the page shows what lies under it, such as
    // a side column's tint.
    content->setAutoFillBackground(false);
    return scroll;
}

}  // namespace quillmere
