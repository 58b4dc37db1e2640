#pragma once

// One place where the app's code meets a breaking release: the file's path over a line, then the numbered code
// lines around the place (its own line on amber), or, while there are none, "Line N · `symbol`".

#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "app/platform/repos/numbered_lines.hpp"
#include "core/model/stack/code_location.hpp"

class QLabel;

namespace quillmere {
class SelectableText;
}
class QVBoxLayout;

namespace quillmere {

class CodeCard : public QWidget {
public:
    CodeCard(CodeLocation at, std::string symbol, QWidget* parent = nullptr);

    // Shows the lines, or the fallback line when there are none.
    void setLines(const std::vector<NumberedLine>& lines);

    const CodeLocation& location() const { return at_; }
    QString path() const;
    // The shown rows' numbers and texts, top to bottom; empty while the fallback line shows.
    std::vector<int> numbers() const;
    std::vector<QString> texts() const;
    // The views of the lines' texts, in order.
    std::vector<SelectableText*> lineViews() const;
    // The number of the row on amber, if one is.
    std::optional<int> highlighted() const;
    // The fallback line, when it shows.
    std::optional<QString> fallback() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Row {
        QWidget* row;
        QLabel* number;
        SelectableText* text;
        bool own;
    };

    CodeLocation at_;
    std::string symbol_;
    QLabel* path_;
    QVBoxLayout* rows_;
    QLabel* fallback_;
    std::vector<Row> shown_;
};

}  // namespace quillmere
