#pragma once

// The inline part of Markdown, and nothing else: code spans, strong and emphasis, read after the CommonMark
// rules (flanking delimiter runs, the rule of three, backslash escapes). Links and strikethrough keep only their
// text (a link inside a link's text wins, as in CommonMark); markers without a partner stay as they were typed.
// Block syntax ("1. step", "> quote", "# title") and raw HTML are plain text here, since the caller has already
// decided what each line is. One pass in time and memory linear in the line, without recursion, whatever the
// line holds.
//
//     inlineRuns("Run `npm ci` **now**")   ->  "Run " · "npm ci" (code) · " " · "now" (strong)
//     inlineRuns("**unclosed")             ->  "**unclosed"

#include <vector>

#include <QString>
#include <QStringView>

namespace quillmere {

struct InlineRun {
    QString text;
    bool code = false;
    bool strong = false;
    bool emphasis = false;

    friend bool operator==(const InlineRun&, const InlineRun&) = default;
};

// The line's runs in order; neighbours of the same style are joined. An empty line gives no runs.
std::vector<InlineRun> inlineRuns(QStringView line);

}  // namespace quillmere
