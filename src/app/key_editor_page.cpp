/*
 * Edits the key assignments of one contest on a working copy of its table. Activate copies the
 * contest's table into working_. Each user edit in the action list or the two text fields writes
 * straight into the record of the key chosen in the key list. The shared tables change only when
 * the user agrees to save, which also writes the key file to the personal folder. Restoring the
 * defaults replaces the working copy and asks to save at once. HasUnsavedEdits compares the copy
 * with the stored table, so a caller can tell whether edits would be lost.
 */
#include "app/key_editor_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/latin1.h"
#include "app/line_edits.h"
#include "app/setup_widgets.h"
#include "platform/notices.h"

namespace kestrix {

namespace {

std::vector<std::string> KeyNames() {
    std::vector<std::string> names;
    // There are fifteen keys in all: F1 to F12, then Insert, Enter and +. The index in this list
    // is the record index in the table.
    for (int i = 1; i <= 12; ++i) names.push_back("F" + std::to_string(i));
    names.insert(names.end(), {"Insert", "Enter", "+"});
    return names;
}

std::vector<std::string> ActionTexts() {
    std::vector<std::string> texts;
    // Action numbers are the list indexes, so the action list's current index is the stored
    // action.
    for (int action = 0; action < kKeyActionCount; ++action)
        texts.emplace_back(KeyActionText(action));
    return texts;
}

QLineEdit* NewKeyTextEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(static_cast<int>(KeyText::kMaxLength));  // the field keeps its zero
    AcceptLatin1Only(edit);                                     // the file holds 8-bit texts
    return edit;
}

// Each caption starts with the macro to type and marks with & the letter of its shortcut.
constexpr const char* kMacroCaptions[] = {
    "%N serial &Number", "%C station &Callsign", "%M &My callsign ", "%I  my &IOTA",
    "%H my c&Heck",      "%Z my &Zone",          "%D prece&Dence",   "%E nam&E",
    "%Q &QTH (SPC) ",    "%R my &QRA locator",   "%R A&RRL report",  "%t random repor&T ",
    "%# my number",
};

}  // namespace

KeyEditorPage::KeyEditorPage(KeyTables& tables, std::filesystem::path folder, QWidget* parent)
    : QWidget(parent), tables_(tables), folder_(std::move(folder)) {
    setObjectName("KeystrokeTabSheet");
    KeystrokeActionLabel = new QLabel(this);
    KeystrokeActionLabel->setObjectName("KeystrokeActionLabel");
    KeySelectorComboBox = NewListBox("KeySelectorComboBox", KeyNames(), this);
    ActionComboBox = NewListBox("ActionComboBox", ActionTexts(), this);
    MorseToSendEdit = NewKeyTextEdit("MorseToSendEdit", this);
    KeyLabelEdit = NewKeyTextEdit("KeyLabelEdit", this);
    RestoreDefaultKeystrokesButton = new QPushButton(QStringLiteral("Restore Defaults"), this);
    RestoreDefaultKeystrokesButton->setObjectName("RestoreDefaultKeystrokesButton");

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(12);
    grid->addWidget(KeystrokeActionLabel, 0, 0, 1, 3);
    AddRow(grid, 1, "Key", KeySelectorComboBox);
    AddRow(grid, 2, "Action", ActionComboBox);
    AddRow(grid, 3, "Morse to send", MorseToSendEdit);
    AddRow(grid, 4, "Key Label", KeyLabelEdit);
    grid->addWidget(RestoreDefaultKeystrokesButton, 5, 1, Qt::AlignLeft);
    grid->addWidget(NewMacroLegend(), 1, 2, 6, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(6, 1);

    // currentIndexChanged fires for every change of key, so the fields always show the chosen key.
    // activated and textEdited fire only on user actions, so filling the fields in
    // KeySelectorComboBoxChange does not write back into the record.
    connect(KeySelectorComboBox, &QComboBox::currentIndexChanged, this,
            &KeyEditorPage::KeySelectorComboBoxChange);
    connect(ActionComboBox, &QComboBox::activated, this, &KeyEditorPage::ActionComboBoxChange);
    connect(MorseToSendEdit, &QLineEdit::textEdited, this, &KeyEditorPage::MorseToSendEditChange);
    connect(KeyLabelEdit, &QLineEdit::textEdited, this, &KeyEditorPage::KeyLabelEditChange);
    connect(RestoreDefaultKeystrokesButton, &QPushButton::clicked, this,
            &KeyEditorPage::RestoreDefaultKeystrokesButtonClick);
}

QWidget* KeyEditorPage::NewMacroLegend() {
    auto* legend = new QGroupBox(QStringLiteral("Morse Macros"), this);
    legend->setObjectName("MorseMacrosGroupBox");
    auto* layout = new QVBoxLayout(legend);
    // Alt and the marked letter lead to the text being edited, where the macro is typed.
    for (const char* caption : kMacroCaptions)
        layout->addWidget(NewCaption(caption, MorseToSendEdit, legend));
    layout->addStretch();
    return legend;
}

void KeyEditorPage::Activate(int classNumber, const QString& contestName) {
    KeystrokeActionLabel->setText(
        QStringLiteral("Edit the keystrokes and Morse to be sent for the %1 contest.")
            .arg(contestName));
    // The class number is clamped into the table range (for example, -1 becomes 0) so that
    // indexing tables_ stays in bounds. The copy discards any unsaved edits made before.
    classNumber_ = std::clamp(classNumber, 0, kContestCount - 1);
    working_ = tables_[static_cast<size_t>(classNumber_)];
    KeySelectorComboBoxChange();
}

KeyAssignment& KeyEditorPage::Record() {
    // currentIndex is -1 when nothing is selected; clamping turns that into record 0.
    const int record = std::clamp(KeySelectorComboBox->currentIndex(), 0, kKeyTableRecords - 1);
    return working_[static_cast<size_t>(record)];
}

void KeyEditorPage::KeySelectorComboBoxChange() {
    const KeyAssignment& key = Record();
    // An action with no text is treated as unknown and shown as unassigned, and an unassigned key
    // shows empty text fields.
    const bool known = !KeyActionText(key.Action).empty();
    ActionComboBox->setCurrentIndex(known ? key.Action : kActionUnassigned);
    const bool assigned = known && key.Action != kActionUnassigned;
    MorseToSendEdit->setText(assigned ? ToQString(key.MorseText.Text()).toLower() : QString());
    KeyLabelEdit->setText(assigned ? ToQString(key.KeyLabel.Text()) : QString());
}

void KeyEditorPage::ActionComboBoxChange(int item) {
    // The item index is stored directly as the action number.
    Record().Action = item;
}

void KeyEditorPage::MorseToSendEditChange(const QString& text) {
    Record().MorseText = ToStdString(text);
}

void KeyEditorPage::KeyLabelEditChange(const QString& text) {
    Record().KeyLabel = ToStdString(text);
}

void KeyEditorPage::RestoreDefaultKeystrokesButtonClick() {
    // The defaults replace only the working copy; the shared table changes in AskToSave, and only
    // if the user answers Yes.
    working_ = DefaultKeyTableOf(classNumber_);
    KeySelectorComboBoxChange();
    AskToSave();
}

bool KeyEditorPage::HasUnsavedEdits() const {
    // Any difference from the stored table counts as unsaved, including restored defaults that
    // were not saved.
    return working_ != tables_[static_cast<size_t>(classNumber_)];
}

void KeyEditorPage::AskToSave() {
    const NoticeAnswer answer = ShowMessage("Save the updates to file ?", "Keystroke Editor",
                                            NoticeKind::Confirmation, NoticeButtons::YesNo);
    // On any answer but Yes, the edits stay only in the working copy.
    if (answer != NoticeAnswer::Yes) return;
    tables_[static_cast<size_t>(classNumber_)] = working_;
    // The whole set of tables is written, not only this contest's.
    SaveKeyFile(folder_, tables_, "Keystroke Editor");
}

}  // namespace kestrix
