#pragma once

// A screen's content in a vertical scroll area: no frame, the window's background showing through, the scroll bar
// shown when the content is taller than the area.

class QScrollArea;
class QWidget;

namespace quillmere {

// Takes ownership of `content`, which is stretched to the area's width.
QScrollArea* pageScroll(QWidget* content, QWidget* parent);

}  // namespace quillmere
