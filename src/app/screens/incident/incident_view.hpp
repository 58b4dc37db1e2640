#pragma once

// One incident judged for one app: the verdict chip, what happened at the vendor, the reasons behind the verdict,
// what of the app it touches and, when the app may be affected, the customer-notice panel. The view belongs to one
// app name and incident id; the main window builds a new one when either changes and hands this one every later
// refresh, so the notice the user is writing survives the model's passes.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QUrl>

#include "app/screens/incident/incident_content.hpp"
#include "app/screens/incident/incident_inputs.hpp"
#include "app/screens/pieces/screen_page.hpp"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace quillmere {

class FileChooser;
class LeadParagraph;
class NoticePanel;
class NoticePoster;
class ScreenTitle;
class VerdictChip;

class IncidentView : public ScreenPage {
    Q_OBJECT

public:
    // `source` gives the model's current values for this app name and incident id on every refresh. `poster` and
    // `chooser` serve the notice panel (see notice_panel.hpp) and must outlive the view.
    IncidentView(std::function<IncidentInputs()> source, NoticePoster* poster, FileChooser* chooser,
                 QWidget* parent = nullptr);

    void refresh() override;

    const IncidentContent& content() const { return content_; }
    VerdictChip* chip() const { return chip_; }
    ScreenTitle* title() const { return title_; }
    QLabel* subtitle() const { return subtitle_; }
    // The reason rows' texts, in order.
    std::vector<LeadParagraph*> reasonTexts() const { return reasons_; }
    // The colours of the reason rows' dots, in order.
    std::vector<Theme::Colour> reasonColours() const;
    QWidget* touches() const { return touches_; }
    QLabel* touchesLine() const { return touchesLine_; }
    NoticePanel* notice() const { return notice_; }
    QPushButton* link() const { return link_; }

Q_SIGNALS:
    // The vendor's page: a web address to open in the browser.
    void openAsked(const QUrl& address);

private:
    void showReasons();

    std::function<IncidentInputs()> source_;
    IncidentContent content_;
    bool drawn_ = false;

    VerdictChip* chip_;
    ScreenTitle* title_;
    QLabel* subtitle_;
    QVBoxLayout* reasonRows_;
    std::vector<QWidget*> reasonWidgets_;
    std::vector<LeadParagraph*> reasons_;
    QWidget* touches_;
    QLabel* touchesLine_;
    NoticePanel* notice_;
    QPushButton* link_;
};

}  // namespace quillmere
