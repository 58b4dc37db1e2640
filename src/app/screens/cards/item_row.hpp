#pragma once

// One attention item as a clickable row between hairlines: a dot (a ring for what can wait), the item's title and
// detail, the word for its level and a chevron. Pressing it opens the screen the item belongs to.
//
//     fyi                           -> a ring; any other level a filled dot
//     spoken: "Stripe is down. Checkout fails for 3% of payments. Now"

#include <optional>
#include <string>

#include <QAbstractButton>

#include "app/model/screen.hpp"
#include "app/screens/pieces/wrapping_text.hpp"
#include "core/watch/items/attention_item.hpp"

class QLabel;

namespace quillmere {

class Dot;
class HairlineRow;

// The row as one spoken element: title, detail and level word, each closed by ". ".
std::string itemSpokenName(const AttentionItem& item);

class ItemRow : public QAbstractButton {
    Q_OBJECT

public:
    // `last`: the row closes its list, so it also draws the hairline below it.
    ItemRow(const AttentionItem& item, bool last, QWidget* parent = nullptr);

    void setItem(const AttentionItem& item, bool last);
    const AttentionItem& item() const { return item_; }
    bool last() const;

    // Asks for the item's screen: its app's incident, the changes, the calendar or the needs list. An incident
    // item without an app asks for nothing.
    void open();

    Dot* dot() const { return dot_; }
    // Title and detail wrap at any width; code marked with backticks shows in the monospaced font.
    WrappingText* title() const { return title_; }
    WrappingText* detail() const { return detail_; }
    QLabel* level() const { return level_; }

Q_SIGNALS:
    void chosen(const quillmere::Screen& screen);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AttentionItem item_;
    HairlineRow* row_;
    Dot* dot_;
    WrappingText* title_;
    WrappingText* detail_;
    QLabel* level_;
    QLabel* chevron_;
};

}  // namespace quillmere
