#pragma once

// One service of an app page's stack map as a card: its short name with a health dot, and its note under it. The
// whole rounded card is one button that picks the service for the inspector; the inspected service's card is
// drawn on the indigo chip colour with an indigo line.

#include <QAbstractButton>

#include "app/screens/app_page/app_page_content.hpp"

class QLabel;

namespace quillmere {

class Dot;

class ServiceCard : public QAbstractButton {
    Q_OBJECT

public:
    explicit ServiceCard(const ServiceCardContent& content, QWidget* parent = nullptr);

    void setContent(const ServiceCardContent& content);
    const ServiceCardContent& content() const { return content_; }

    QLabel* name() const { return name_; }
    Dot* dot() const { return dot_; }
    QLabel* line() const { return line_; }

Q_SIGNALS:
    // Pressed: this service for the inspector.
    void picked(const quillmere::ServiceRef& service);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ServiceCardContent content_;
    QLabel* name_;
    Dot* dot_;
    QLabel* line_;
};

}  // namespace quillmere
