/*
 * Builds step 1 of the add-app sheet as one column: a title, a paragraph, a folder row with the
 * pick button and the chosen path, a name and domain form, a note and an indeterminate progress
 * line. The constructor lays all of this out once and forwards the fields' textEdited and the
 * button's clicked to the step's own signals, so what the user does goes out as signals.
 * setContent, given each new state, writes that state back in. textEdited fires only for edits by
 * the user and not for setText, so writing the state back never emits the signals again.
 */
#include "app/screens/manage/choose_step.hpp"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {
namespace {

// Sets the field's text only when it differs, so the cursor stays where the user left it.
void keepText(QLineEdit& field, const QString& text) {
    // Comparing first matters because setText moves the cursor to the end. If setContent writes
    // the same text back while the user types in the middle of the field, an unconditional set
    // would make the cursor jump.
    if (field.text() != text) field.setText(text);
}

}  // namespace

ChooseStep::ChooseStep(QWidget* parent)
    : QWidget(parent), paragraph_(new QLabel(this)), choose_(new QPushButton(this)),
      folder_(plainLabel(this, Theme::font(Theme::Font::mono), Theme::Colour::secondary)), name_(new QLineEdit(this)),
      domain_(new QLineEdit(this)), progress_(new QWidget(this)), bar_(new QProgressBar(progress_)),
      progressLabel_(plainLabel(progress_, Theme::font(Theme::Font::small), Theme::Colour::secondary)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    column->addWidget(new ScreenTitle(QStringLiteral("Which app?"), this));

    // Our own words, in Markdown for the file name's code style.
    paragraph_->setTextFormat(Qt::MarkdownText);
    paragraph_->setText(QStringLiteral("Quillmere reads the repo's manifests, lockfiles, workflows and code on this "
                                       "computer to find what the app uses. Your code never leaves it. `.env` files "
                                       "are never opened."));
    paragraph_->setFont(Theme::textFont(14));
    paragraph_->setWordWrap(true);
    Theme::followText(*paragraph_, Theme::Colour::secondary);
    column->addWidget(paragraph_);

    auto* folderRow = new QHBoxLayout;
    folderRow->setSpacing(12);
    // With auto-default off, the button doesn't become the default button, so pressing Enter in a
    // field can't press it.
    choose_->setAutoDefault(false);
    // The button keeps its own width; the chosen folder's path takes the rest of the row.
    choose_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    folderRow->addWidget(choose_, 0, Qt::AlignVCenter);
    folder_->setWordWrap(true);
    // The path can be selected and copied, but it can't be edited here.
    folder_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    folderRow->addWidget(folder_, 1, Qt::AlignVCenter);
    folderRow->addStretch(0);
    column->addLayout(folderRow);

    auto* form = new QFormLayout;
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);
    // Both fields stretch to the form's full width whatever the platform style's default growth
    // policy is.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    name_->setPlaceholderText(QStringLiteral("Mossgrove Studio"));
    domain_->setPlaceholderText(QStringLiteral("example.com (optional)"));
    form->addRow(QStringLiteral("Name"), name_);
    form->addRow(QStringLiteral("Domain"), domain_);
    column->addLayout(form);

    QLabel* note = plainLabel(this, Theme::font(Theme::Font::small), Theme::Colour::secondary);
    note->setWordWrap(true);
    note->setText(QStringLiteral("With a domain, Quillmere also reads its DNS, certificate and registration: "
                                 "hosting, mail and the dates that renew."));
    column->addWidget(note);

    auto* progressRow = new QHBoxLayout(progress_);
    progressRow->setContentsMargins(0, 0, 0, 0);
    progressRow->setSpacing(8);
    // A range of 0 to 0 turns the bar into a busy indicator, because a reading reports no fraction
    // done.
    bar_->setRange(0, 0);
    bar_->setTextVisible(false);
    // The bar is small and fixed, so the label beside it gets the rest of the row.
    bar_->setFixedSize(80, 6);
    progressRow->addWidget(bar_, 0, Qt::AlignVCenter);
    progressRow->addWidget(progressLabel_, 1, Qt::AlignVCenter);
    column->addWidget(progress_);
    // The stretch keeps every row at the top when the sheet is taller than its content.
    column->addStretch(1);

    connect(name_, &QLineEdit::textEdited, this, &ChooseStep::nameEdited);
    connect(domain_, &QLineEdit::textEdited, this, &ChooseStep::domainEdited);
    connect(choose_, &QPushButton::clicked, this, &ChooseStep::pickAsked);
}

void ChooseStep::setContent(const AddAppState& state, const std::string& home) {
    // The caption depends only on whether a folder is chosen yet.
    choose_->setText(state.folder ? QStringLiteral("Choose another…") : QStringLiteral("Choose the repo folder…"));
    // The folder being read stays the app's folder: its bookmark and its services go together.
    choose_->setEnabled(!state.reading);
    folder_->setVisible(state.folder.has_value());
    // An unset folder clears the text as well as hiding the label, so no stale path is left.
    folder_->setText(state.folder ? qt(shownPath(*state.folder, home)) : QString());
    keepText(*name_, qt(state.name));
    keepText(*domain_, qt(state.domain));
    // The progress line shows only while state.reading is set.
    progress_->setVisible(state.reading);
    // The label is filled even while it is hidden, from the current name: a name "Shop" gives
    // "Reading Shop…".
    progressLabel_->setText(qt("Reading " + state.name + "…"));
}

}  // namespace quillmere
