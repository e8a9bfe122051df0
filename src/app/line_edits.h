#pragma once

class QLineEdit;
class QPlainTextEdit;

namespace kestrix {

// The edit takes only what an 8-bit text can hold (Latin-1, no zero): other characters,
// typed or pasted, are dropped as they come, so what is shown is what is stored.
void AcceptLatin1Only(QLineEdit* edit);
// As AcceptLatin1Only, and letters typed appear in upper case (callsigns, entry fields).
void ForceUpperCase(QLineEdit* edit);

// When the edit receives the focus the caret goes behind its text instead of the text being
// selected, so that typing goes on where it stopped.
void PutCaretAtEndOnFocus(QLineEdit* edit);

// Lines of columns separated by tabs (a run log, a drill's results): a fixed font and a tab
// stop every eight characters keep the columns.
void ShowTabColumns(QPlainTextEdit* memo);

}  // namespace kestrix
