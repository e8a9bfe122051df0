#pragma once

class QLineEdit;

namespace kestrix {

// What letters are typed into the edit appear in upper case (callsigns, entry fields).
void ForceUpperCase(QLineEdit* edit);

// When the edit receives the focus the caret goes behind its text instead of the text being
// selected, so that typing goes on where it stopped.
void PutCaretAtEndOnFocus(QLineEdit* edit);

}  // namespace kestrix
