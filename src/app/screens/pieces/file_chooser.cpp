#include "app/screens/pieces/file_chooser.hpp"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace quillmere {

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
    QFileDialog dialog(parent, title, startFolder());
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(filterSuffix(filter));
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.size() != 1 || chosen.front().isEmpty()) return std::nullopt;
    last_ = QFileInfo(chosen.front()).absolutePath();
    return chosen.front();
}

}  // namespace quillmere
