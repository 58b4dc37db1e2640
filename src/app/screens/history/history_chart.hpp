#pragma once

// The history's time chart: a row of day labels, then one lane per vendor with a bar for each incident, the
// failures on the apps' own side and the releases they use. Each lane is 38 pixels high under a hairline, its title
// in a 170-pixel column and its marks placed along the rest of the width by their time in the window. Vendor bars
// can be clicked; the other marks only carry a tooltip.

#include <string>
#include <vector>

#include <QAbstractButton>
#include <QWidget>

#include "app/screens/history/history_content.hpp"

class QLabel;
class QVBoxLayout;

namespace quillmere {

// The bar of one vendor incident: clicking it chooses the incident.
class IncidentBar : public QAbstractButton {
    Q_OBJECT

public:
    IncidentBar(HistoryMark mark, bool outlined, QWidget* parent = nullptr);

    const HistoryMark& mark() const { return mark_; }
    bool outlined() const { return outlined_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HistoryMark mark_;
    bool outlined_;
};

// A mark that can't be clicked: a bar of a failure on the apps' side or the dot of a release.
class LaneMark : public QWidget {
    Q_OBJECT

public:
    LaneMark(HistoryMark mark, HistoryLane::Kind kind, QWidget* parent = nullptr);
    const HistoryMark& mark() const { return mark_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HistoryMark mark_;
    HistoryLane::Kind kind_;
};

class HistoryChart : public QWidget {
    Q_OBJECT

public:
    static constexpr int titleColumn = 170;
    static constexpr int laneHeight = 38;

    explicit HistoryChart(QWidget* parent = nullptr);

    // Builds the lanes again only when something they show changed.
    void setContent(const HistoryWindow& window, const std::vector<std::string>& days,
                    const std::vector<HistoryLane>& lanes, const std::optional<std::string>& outlined);

    std::vector<IncidentBar*> bars() const;
    std::vector<LaneMark*> marks() const;
    // The lanes' titles and notes, top to bottom; a lane with marks has an empty note.
    std::vector<std::pair<QString, QString>> laneTexts() const;
    std::vector<QString> dayLabels() const;

Q_SIGNALS:
    void incidentChosen(const std::string& id);

private:
    void build();

    HistoryWindow window_;
    std::vector<std::string> days_;
    std::vector<HistoryLane> lanes_;
    std::optional<std::string> outlined_;
    bool built_ = false;
    QVBoxLayout* stack_;
    std::vector<QWidget*> shown_;
};

}  // namespace quillmere
