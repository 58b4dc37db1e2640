#include "app/screens/main/banner_view.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "app/screens/pieces/link_button.hpp"
#include "app/screens/theme/symbols.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {

namespace {
constexpr int iconSize = 15;
}  // namespace

BannerLook bannerLook(Banner::Kind kind) {
    switch (kind) {
    case Banner::Kind::wake: return {QStringLiteral("moon"), Theme::Colour::link, true};
    case Banner::Kind::offline: return {QStringLiteral("wifi.slash"), Theme::Colour::secondary, false};
    case Banner::Kind::info: return {QStringLiteral("info.circle"), Theme::Colour::link, true};
    }
    return {QStringLiteral("info.circle"), Theme::Colour::link, true};
}

BannerView::BannerView(QWidget* parent)
    : QWidget(parent), icon_(new QLabel(this)), text_(new QLabel(this)),
      done_(new LinkButton(QStringLiteral("Done"), this)) {
    auto* row = new QHBoxLayout(this);
    // The icon stands on the detail column's left edge, under the toolbar's title.
    row->setContentsMargins(Theme::detailEdge, 10, 24, 10);
    row->setSpacing(10);
    icon_->setFixedSize(iconSize, iconSize);
    row->addWidget(icon_, 0, Qt::AlignVCenter);
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setFont(Theme::font(Theme::Font::body));
    Theme::followText(*text_, Theme::Colour::label);
    row->addWidget(text_, 1, Qt::AlignVCenter);
    done_->setFont(Theme::font(Theme::Font::body));
    row->addWidget(done_, 0, Qt::AlignVCenter);
    connect(done_, &QPushButton::clicked, this, &BannerView::dismissed);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setBanner(Banner{});
    Theme::whenRecoloured(*this, [this] { showIcon(); });
}

void BannerView::setBanner(const Banner& banner) {
    banner_ = banner;
    text_->setText(QString::fromStdString(banner.text));
    done_->setVisible(bannerLook(banner.kind).done);
    showIcon();
}

void BannerView::showIcon() {
    const BannerLook look = bannerLook(banner_.kind);
    icon_->setPixmap(
        Symbols::pixmap(look.symbol, Theme::colour(look.iconColour, *this), iconSize, devicePixelRatioF()));
}

void BannerView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor fill = Theme::colour(Theme::Colour::fill, *this);
    fill.setAlphaF(0.6F);
    painter.fillRect(rect(), fill);
    painter.fillRect(QRect(0, height() - 1, width(), 1), Theme::colour(Theme::Colour::hairline, *this));
}

}  // namespace quillmere
