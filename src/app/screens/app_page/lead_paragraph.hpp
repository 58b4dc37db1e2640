#pragma once

// A paragraph of plain text whose first words are bold: "What it does for you: " and then what the user wrote,
// in the same wrapping text. The two runs are laid out as text with a bold range, never as markup, so the user's
// words show as they stand, angle brackets and ampersands included.

#include <QString>
#include <QWidget>

class QTextLayout;

namespace quillmere {

class LeadParagraph : public QWidget {
public:
    explicit LeadParagraph(QWidget* parent = nullptr);

    // `lead` is drawn bold, `rest` follows it in the same line.
    void setText(const QString& lead, const QString& rest);
    const QString& lead() const { return lead_; }
    QString text() const { return lead_ + rest_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int available) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Lays the text out at `width`; returns the height it takes.
    double layOut(QTextLayout& layout, double width) const;

    QString lead_;
    QString rest_;
};

}  // namespace quillmere
