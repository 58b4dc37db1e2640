#pragma once

// The studio window's content: a deep teal ground with a warm glow that breathes, a cool glow and a fine grain;
// a header with the studio's mark, a kicker line, the title and a handwritten tagline; a card for each of the
// studio's other products; and a footer link to the studio's site. The pieces arrive one after another when the
// window first appears, and never again. Its colours are its own (StudioLook), dark whatever the appearance.
//
// Everything is painted here in one pass; the cards and the footer link are child buttons that take the pointer,
// the keyboard and accessibility, and draw nothing themselves. Time comes from the setup's clock, so a frame is a
// function of the seconds since the window appeared.

#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QImage>
#include <QRectF>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "app/screens/studio/motion.hpp"
#include "app/screens/studio/shadow.hpp"
#include "core/model/studio/studio_list.hpp"

namespace quillmere {

class StudioCard;

// The studio's site when there is no list, and its host as the footer and the no-products sentence show it.
inline constexpr std::string_view builtInStudioSite = "https://ferncastle.example";
inline const QString studioHost = QStringLiteral("ferncastle.example");

class StudioWindow final : public QWidget {
    Q_OBJECT

public:
    struct Setup {
        std::optional<StudioList> list;
        bool reduceMotion = false;
        // Seconds on a steady clock; a clock of its own by default.
        std::function<double()> clock;
        // Opens a web page in the browser; the desktop's by default.
        std::function<void(const QUrl&)> openUrl;
        // A product's icon by id; Studio::icon by default.
        std::function<std::optional<QImage>(const QString&)> icon;
    };

    // The application's list and icons, the desktop's browser and a clock of its own.
    static Setup applicationSetup(bool reduceMotion);

    explicit StudioWindow(Setup setup, QWidget* parent = nullptr);
    ~StudioWindow() override;

    // The products paired with their index, in rows: one to a row below five products; from five on, two to a
    // row, the first alone when the count is odd.
    using Row = std::vector<std::pair<int, StudioList::Product>>;
    static std::vector<Row> rows(const std::vector<StudioList::Product>& products);
    // 800 pixels wide from five products on, else 560.
    static int widthFor(std::size_t products);

    QSize sizeHint() const override;

    const std::vector<StudioList::Product>& products() const { return products_; }
    const std::vector<StudioCard*>& cards() const { return cards_; }
    QAbstractButton* siteLink() const { return siteLink_; }
    bool shown() const { return shownAt_.has_value(); }
    bool breathing() const { return shown() && !setup_.reduceMotion; }
    bool animating() const { return frames_.isActive(); }

    // What a frame shows at `now`.
    struct Frame {
        MarkArrival mark;
        Arrival kicker;
        Arrival title;
        Arrival tagline;
        std::vector<Arrival> cards;
        Arrival footer;
        Glow glow;
    };
    Frame frameAt(double now) const;
    // The frame at the clock's time.
    Frame frame() const { return frameAt(setup_.clock()); }

    // The sentence shown instead of cards when there are none.
    static QString emptySentence();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void layOut();
    void animate();
    void nextFrame();
    bool settled(double now) const;
    double sinceShown(double now) const { return shownAt_ ? now - *shownAt_ : 0; }
    void open(std::string_view address) const;
    void paintHeader(QPainter& painter, const Frame& frame);
    void paintFooter(QPainter& painter, const Frame& frame);

    Setup setup_;
    std::vector<StudioList::Product> products_;
    std::string site_;
    std::vector<StudioCard*> cards_;
    QAbstractButton* siteLink_ = nullptr;
    ShadowCache shadows_;
    QTimer frames_;
    std::optional<double> shownAt_;
    int width_ = 560;
    int height_ = 0;
    QRectF mark_, kicker_, title_, tagline_, sentence_, footer_;
    double rule_ = 0;
};

}  // namespace quillmere
