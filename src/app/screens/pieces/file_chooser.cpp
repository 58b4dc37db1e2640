#include "app/screens/pieces/file_chooser.hpp"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

namespace quillmere {

namespace {

// The save dialog, asking about the file that will be written: a name typed with an extension other than the
// filter's ("report.v2", to which the dialog adds nothing) gets the filter's after it, and the question whether
// to replace an existing file is about that name.
class SaveDialog final : public QFileDialog {
public:
    SaveDialog(QWidget* parent, const QString& title, const QString& folder, QString suffix)
        : QFileDialog(parent, title, folder), suffix_(std::move(suffix)) {}

    // The file the user chose to write, once accepted.
    const QString& chosen() const { return chosen_; }

    void accept() override {
        const QStringList typed = selectedFiles();
        if (typed.size() != 1 || typed.front().isEmpty()) return QFileDialog::accept();
        const QString name = typed.front();
        const QString ending = QLatin1Char('.') + suffix_;
        // A folder's name opens it; a name that already ends so is asked about by the dialog itself.
        if (suffix_.isEmpty() || name.endsWith(ending, Qt::CaseInsensitive) || QFileInfo(name).isDir()) {
            chosen_ = name;
            return QFileDialog::accept();
        }
        const QString written = name + ending;
        if (QFileInfo::exists(written)) {
            const auto answer = QMessageBox::warning(
                this, windowTitle(),
                QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(written).fileName()),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
            if (answer != QMessageBox::Yes) return;
        }
        chosen_ = written;
        QDialog::accept();
    }

private:
    QString suffix_;
    QString chosen_;
};

}  // namespace

QString filterSuffix(const QString& filter) {
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([^\\s;()*?\\[\\]]+)"));
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString DialogFileChooser::startFolder() const {
    if (last_ && QFileInfo(*last_).isDir()) return *last_;
    return QDir::homePath();
}

std::optional<QString> DialogFileChooser::chooseFolder(QWidget* parent, const QString& message,
                                                        const QString& accept) {
    QFileDialog dialog(parent, message, startFolder());
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setLabelText(QFileDialog::Accept, accept);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.size() != 1 || chosen.front().isEmpty()) return std::nullopt;
    // The next repository is most likely a sibling of this one.
    last_ = QFileInfo(chosen.front()).absolutePath();
    return chosen.front();
}

std::optional<QString> DialogFileChooser::chooseSaveFile(QWidget* parent, const QString& title,
                                                          const QString& suggestedName, const QString& filter) {
    SaveDialog dialog(parent, title, startFolder(), filterSuffix(filter));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(filterSuffix(filter));
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.chosen().isEmpty()) return std::nullopt;
    last_ = QFileInfo(dialog.chosen()).absolutePath();
    return dialog.chosen();
}

}  // namespace quillmere
