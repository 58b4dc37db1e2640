#pragma once

// One watched app's page: the headline and the line on the covered days beside the app's strip, the stack map
// (a two-column grid of the layers that have services, each service a card), the incidents that touched the app,
// and at the right the inspector of one service. The page keeps one thing of its own: the service the user last
// clicked. Until then the inspector and the highlighted card follow the busiest service; after, the clicked one,
// even when a refresh moves the busiest, and nothing once the clicked service has left the stack.

#include <functional>
#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QUrl>

#include "app/screens/app_page/app_page_content.hpp"
#include "app/screens/app_page/app_page_inputs.hpp"
#include "app/screens/pieces/screen_page.hpp"

class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace quillmere {

class IncidentRow;
class ListHeading;
class PageHeader;
class ScreenTitle;
class SectionLabel;
class ServiceCard;
class ServiceInspector;
class StripView;
class WrappingText;

class AppPageView : public ScreenPage {
    Q_OBJECT

public:
    // `source` gives the model's current values on every refresh.
    explicit AppPageView(std::function<AppPageInputs()> source, QWidget* parent = nullptr);

    void refresh() override;

    const AppPageContent& content() const { return content_; }
    const std::optional<ServiceRef>& selected() const { return selected_; }

    ScreenTitle* title() const { return title_; }
    QLabel* subline() const { return subline_; }
    StripView* strip() const { return strip_; }
    // Whether the strip sits under the headline, the page being too narrow for both side by side.
    bool stripUnderHeadline() const;
    QGridLayout* map() const { return map_; }
    // The layers' headings and the cards, in the map's order.
    std::vector<SectionLabel*> layerHeadings() const;
    std::vector<ServiceCard*> cards() const;
    ListHeading* incidentsHeading() const { return incidentsHeading_; }
    std::vector<IncidentRow*> incidentRows() const { return rows_; }
    ServiceInspector* inspector() const { return inspector_; }

Q_SIGNALS:
    // The inspector's status page link: a web address to open in the browser.
    void openAsked(const QUrl& address);

private:
    void pick(const ServiceRef& service);
    void placeStrip(const StripGeometry& geometry);
    void showMap();
    void showIncidents();

    std::function<AppPageInputs()> source_;
    std::optional<ServiceRef> selected_;
    AppPageContent content_;
    bool shown_ = false;

    QVBoxLayout* page_;
    ScreenTitle* title_;
    QLabel* subline_;
    PageHeader* header_ = nullptr;
    StripView* strip_ = nullptr;
    QGridLayout* map_;
    std::vector<QWidget*> columns_;
    QWidget* incidents_;
    ListHeading* incidentsHeading_;
    QVBoxLayout* incidentList_;
    std::vector<IncidentRow*> rows_;
    ServiceInspector* inspector_;
};

// One listed incident as a clickable row between hairlines: a dot, the verdict line and a chevron. Pressing it
// opens the incident's screen.
class IncidentRow : public QAbstractButton {
    Q_OBJECT

public:
    IncidentRow(const IncidentRowContent& content, const std::string& appName, bool last, QWidget* parent = nullptr);

    const IncidentRowContent& content() const { return content_; }
    WrappingText* text() const { return text_; }
    bool last() const { return last_; }
    Theme::Colour dotColour() const;

Q_SIGNALS:
    void chosen(const quillmere::Screen& screen);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IncidentRowContent content_;
    bool last_;
    WrappingText* text_;
};

}  // namespace quillmere
