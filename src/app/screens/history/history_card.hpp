#pragma once

// The card under the history chart telling one incident: its vendor and when it ran in UTC, how bad it was and how
// it ended, the verdict for every app it was judged for, and a link to the vendor's page when it has a web address.

#include <optional>

#include <QWidget>

#include "app/screens/history/history_content.hpp"

class QLabel;
class QPushButton;
class QUrl;
class QVBoxLayout;

namespace quillmere {

class HistoryCardView : public QWidget {
    Q_OBJECT

public:
    explicit HistoryCardView(QWidget* parent = nullptr);

    // Hidden without a card.
    void setCard(const std::optional<HistoryCard>& card);
    const std::optional<HistoryCard>& card() const { return card_; }

    QLabel* title() const { return title_; }
    QLabel* status() const { return status_; }
    QPushButton* link() const { return link_; }
    // App, word and reason of each verdict row, top to bottom.
    std::vector<std::vector<QString>> verdictTexts() const;

Q_SIGNALS:
    // The vendor's page: a web address to open in the browser.
    void openAsked(const QUrl& address);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<HistoryCard> card_;
    QLabel* title_;
    QLabel* status_;
    QVBoxLayout* verdicts_;
    std::vector<QWidget*> rows_;
    QPushButton* link_;
};

}  // namespace quillmere
