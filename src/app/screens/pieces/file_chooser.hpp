#pragma once

// Where the user picks a folder to read or a file to save to: the desktop's file dialog in the program, a fake
// in tests. Both calls wait for the user (the dialog runs modally) and give nothing when the user cancels.

#include <optional>

#include <QString>

class QWidget;

namespace quillmere {

class FileChooser {
public:
    virtual ~FileChooser() = default;

    // One folder, with `message` telling what it is for and `accept` on the confirming button.
    virtual std::optional<QString> chooseFolder(QWidget* parent, const QString& message, const QString& accept) = 0;
    // A file to write, starting at `suggestedName`, offering the name filter `filter` ("PDF (*.pdf)"). A name
    // typed without the filter's extension ("notes", "report.v2") gets it, before the dialog asks whether to
    // replace an existing file, so the question is about the file that will be written.
    virtual std::optional<QString> chooseSaveFile(QWidget* parent, const QString& title, const QString& suggestedName,
                                                  const QString& filter) = 0;
};

// The extension of the first pattern in a name filter: "pdf" for "PDF (*.pdf)", nothing for "All (*)".
QString filterSuffix(const QString& filter);

// The file dialog of Qt itself (not the desktop's native one, so that the message and the button's text show on
// every desktop). It opens in the folder last used in it while that still exists, else in the home folder, never
// in the folder the program happened to be started from.
class DialogFileChooser final : public FileChooser {
public:
    std::optional<QString> chooseFolder(QWidget* parent, const QString& message, const QString& accept) override;
    std::optional<QString> chooseSaveFile(QWidget* parent, const QString& title, const QString& suggestedName,
                                          const QString& filter) override;

    // Where the next dialog opens.
    QString startFolder() const;

private:
    // The folder that held the last choice: a chosen folder's parent, a saved file's folder.
    std::optional<QString> last_;
};

}  // namespace quillmere
