#pragma once

#include <QWidget>
#include <filesystem>

#include "trainer/key_file.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kestrix {

// The setup page "F Key assignments": edits a working copy of the chosen contest's key table,
// one record at a time, and on the user's word copies it into the tables and saves the key
// file.
class KeyEditorPage final : public QWidget {
    Q_OBJECT

public:
    // `tables` are the window's; the key file lives in `folder`.
    KeyEditorPage(KeyTables& tables, std::filesystem::path folder, QWidget* parent = nullptr);

    // The page becomes the active one: a working copy of the contest's table.
    void Activate(int classNumber, const QString& contestName);
    // "Save the updates to file ?": Yes puts the working copy in force and saves the file.
    void AskToSave();
    // The working copy differs from the table in force.
    bool HasUnsavedEdits() const;

    QLabel* KeystrokeActionLabel;
    QComboBox* KeySelectorComboBox;
    QComboBox* ActionComboBox;
    QLineEdit* MorseToSendEdit;
    QLineEdit* KeyLabelEdit;
    QPushButton* RestoreDefaultKeystrokesButton;

private:
    void KeySelectorComboBoxChange();  // shows the chosen record
    void ActionComboBoxChange(int item);
    void MorseToSendEditChange(const QString& text);
    void KeyLabelEditChange(const QString& text);
    void RestoreDefaultKeystrokesButtonClick();
    KeyAssignment& Record();
    QWidget* NewMacroLegend();

    KeyTables& tables_;
    std::filesystem::path folder_;
    int classNumber_ = 0;
    KeyTable working_{};
};

}  // namespace kestrix
