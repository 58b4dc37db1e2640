#pragma once

// The grouped form the settings tabs are made of: sections, each an optional heading, a rounded card of rows
// (a label on the left, a control on the right, or a control across) and an optional footer under the card.

#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace quillmere {

class SettingsSection : public QWidget {
public:
    SettingsSection(const QString& header, const QString& footer, QWidget* parent = nullptr);

    // A row with `label` on the left and `control` on the right; returns the row.
    QWidget* addRow(const QString& label, QWidget* control);
    // A row holding `content` across the card, or at its left with Qt::AlignLeft; returns the row.
    QWidget* addWide(QWidget* content, Qt::Alignment alignment = {});
    // Puts a row made by addRow or addWide at `index` among the rows (moving it when it is there already).
    void placeRow(QWidget* row, int index);
    // Removes one row, or every row.
    void removeRow(QWidget* row);
    void clearRows();
    bool hasRows() const;

private:
    QWidget* card_;
    QVBoxLayout* rows_;
};

// A label that wraps, in the small font and the secondary colour, showing plain text.
QLabel* footnote(const QString& text, QWidget* parent);

// A form: a column of sections with the window's padding, nothing stretched.
QVBoxLayout* formColumn(QWidget* tab);

}  // namespace quillmere
