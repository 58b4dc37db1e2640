#pragma once

// The one-line status over the detail area: an icon by the banner's kind, the text, and for every kind but
// offline a "Done" button that takes the banner down.
//
//     wake     "moon"        link colour       Done
//     offline  "wifi.slash"  secondary colour  (no Done: it stays until the connection is back)
//     info     "info.circle" link colour       Done

#include <QString>
#include <QWidget>

#include "app/model/banner.hpp"
#include "app/screens/theme/theme.hpp"

class QLabel;
class QPushButton;

namespace quillmere {

struct BannerLook {
    QString symbol;
    Theme::Colour iconColour;
    bool done = false;
};

BannerLook bannerLook(Banner::Kind kind);

class BannerView : public QWidget {
    Q_OBJECT

public:
    explicit BannerView(QWidget* parent = nullptr);
    void setBanner(const Banner& banner);
    const Banner& banner() const { return banner_; }

Q_SIGNALS:
    // "Done" was pressed.
    void dismissed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showIcon();

    Banner banner_;
    QLabel* icon_;
    QLabel* text_;
    QPushButton* done_;
};

}  // namespace quillmere
