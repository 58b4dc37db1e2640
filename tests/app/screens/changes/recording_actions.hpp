#pragma once

// Change actions that record what the views ask for and never answer a read of code lines, so a card keeps its
// fallback line.

#include <string>
#include <vector>

#include "app/screens/changes/change_actions.hpp"

namespace quillmere::testing {

class RecordingActions : public ChangeActions {
public:
    std::vector<std::string> summarised;
    std::vector<CodeLocation> readsAsked;
    std::vector<CodeLocation> opened;
    std::vector<QUrl> pages;

    void summarise(const ChangeGroup& group) override { summarised.push_back(group.id); }
    QFuture<void> readLines(const std::string&, const CodeLocation& at, QObject*, LinesDone) override {
        readsAsked.push_back(at);
        return QtFuture::makeReadyFuture();
    }
    QFuture<void> open(const std::string&, const CodeLocation& at) override {
        opened.push_back(at);
        return QtFuture::makeReadyFuture();
    }
    void openPage(const QUrl& page) override { pages.push_back(page); }
};

}  // namespace quillmere::testing
