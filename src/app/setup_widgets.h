#pragma once

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QWidget;

namespace kestrix {

// Small pieces the setup pages are built from. Every control gets its name as objectName.

// A drop-down list (no typing) filled with the given items.
QComboBox* NewListBox(const char* name, const std::vector<std::string>& items, QWidget* parent);
QCheckBox* NewCheckBox(const char* name, const char* text, QWidget* parent);
QLabel* NewCaption(const char* text, QWidget* buddy, QWidget* parent);

// A list item or check-box state as stored: list items are clamped into the list, states are
// 0 unchecked, 1 checked, 2 greyed. A greyed box turns checked when clicked, then toggles.
void ShowItem(QComboBox* box, int item);
void ShowState(QCheckBox* box, int state);
int StateOf(const QCheckBox* box);

}  // namespace kestrix
