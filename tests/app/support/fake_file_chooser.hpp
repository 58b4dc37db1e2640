#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "app/screens/pieces/file_chooser.hpp"

namespace quillmere::testing {

// Answers every question with `answer` (none: the user cancelled) and notes what was asked.
class FakeFileChooser final : public FileChooser {
public:
    struct Asked {
        QString message;
        QString accept;
        // For a file to save: the proposed name and the name filter.
        QString suggestedName{};
        QString filter{};
    };

    std::optional<QString> chooseFolder(QWidget*, const QString& message, const QString& accept) override {
        asked.push_back({message, accept});
        return answer;
    }
    std::optional<QString> chooseSaveFile(QWidget*, const QString& title, const QString& suggestedName,
                                          const QString& filter) override {
        asked.push_back({title, {}, suggestedName, filter});
        return answer;
    }

    std::optional<QString> answer;
    std::vector<Asked> asked;
};

}  // namespace quillmere::testing
