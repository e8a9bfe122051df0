#pragma once

class QLineEdit;
class QPlainTextEdit;

namespace kestrix {

// What letters are typed into the edit appear in upper case (callsigns, entry fields).
void ForceUpperCase(QLineEdit* edit);

// When the edit receives the focus the caret goes behind its text instead of the text being
// selected, so that typing goes on where it stopped.
void PutCaretAtEndOnFocus(QLineEdit* edit);

// Lines of columns separated by tabs (a run log, a drill's results): a fixed font and a tab
// stop every eight characters keep the columns.
void ShowTabColumns(QPlainTextEdit* memo);

}  // namespace kestrix
