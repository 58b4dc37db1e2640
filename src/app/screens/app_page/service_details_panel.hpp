#pragma once

// The side panel at the right of an app page: for one service the app uses, its state in a sentence, the
// vendor's incidents of the last 8 days and how many touched the app, why one was not the user's, what ties the
// repository to it, what it does for the app, a note on pages read without a feed, and a link to the vendor's
// status page. Without a service, or for one the app no longer uses, only the panel's background shows.

#include <optional>
#include <vector>

#include <QUrl>
#include <QWidget>

#include "app/screens/app_page/service_details_content.hpp"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace quillmere {

class LeadParagraph;
class SectionLabel;

// A small figure card: a title over a count.
class StatCard : public QWidget {
public:
    StatCard(const QString& title, QWidget* parent = nullptr);
    // The count's words (Inspection::countText); `counted` false reads it out as not every day counted.
    void setCount(const QString& words, bool counted);
    QLabel* title() const { return title_; }
    QLabel* count() const { return count_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* title_;
    QLabel* count_;
};

class ServiceInspector : public QWidget {
    Q_OBJECT

public:
    explicit ServiceInspector(QWidget* parent = nullptr);

    void setContent(const std::optional<InspectorContent>& content);
    const std::optional<InspectorContent>& content() const { return content_; }

    // The panel's content; hidden when there is nothing to inspect.
    QWidget* body() const { return body_; }
    SectionLabel* heading() const { return heading_; }
    QLabel* sentence() const { return sentence_; }
    StatCard* recent() const { return recent_; }
    StatCard* touching() const { return touching_; }
    QLabel* reason() const { return reason_; }
    std::vector<QLabel*> evidence() const { return evidence_; }
    LeadParagraph* feature() const { return feature_; }
    QLabel* noFeed() const { return noFeed_; }
    QPushButton* statusLink() const { return statusLink_; }

Q_SIGNALS:
    // The status page's link was pressed: a web address to open in the browser.
    void openAsked(const QUrl& address);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showEvidence(const std::vector<std::string>& lines);

    std::optional<InspectorContent> content_;
    QWidget* body_;
    SectionLabel* heading_;
    QLabel* sentence_;
    StatCard* recent_;
    StatCard* touching_;
    QLabel* reason_;
    QVBoxLayout* evidenceList_;
    std::vector<QLabel*> evidence_;
    LeadParagraph* feature_;
    QLabel* noFeed_;
    QPushButton* statusLink_;
};

}  // namespace quillmere
