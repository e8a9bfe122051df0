#pragma once

#include <string>
#include <utility>
#include <vector>

#include "trainer/setup_values.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QWidget;

namespace kestrix {

// Small pieces the setup pages are built from. Every control gets its name as objectName.

// A drop-down list (no typing) filled with the given items.
QComboBox* NewListBox(const char* name, const std::vector<std::string>& items, QWidget* parent);
QCheckBox* NewCheckBox(const char* name, const char* text, QWidget* parent);
QLabel* NewCaption(const char* text, QWidget* buddy, QWidget* parent);
// A captioned field in `row` of a grid: the caption in column 0, the field in column 1.
void AddRow(QGridLayout* grid, int row, const char* caption, QWidget* field);

// A list item or check-box state as stored: list items are clamped into the list, states are
// 0 unchecked, 1 checked, 2 greyed. A greyed box turns checked when clicked, then toggles.
void ShowItem(QComboBox* box, int item);
void ShowState(QCheckBox* box, int state);
int StateOf(const QCheckBox* box);

// Which list or check box of a page shows which stored value.
class SetupBindings {
public:
    void Bind(QComboBox* box, int SetupValues::*item) { lists_.emplace_back(box, item); }
    void Bind(QCheckBox* box, int SetupValues::*state) { checks_.emplace_back(box, state); }
    void Show(const SetupValues& values) const;
    void Read(SetupValues& values) const;

private:
    std::vector<std::pair<QComboBox*, int SetupValues::*>> lists_;
    std::vector<std::pair<QCheckBox*, int SetupValues::*>> checks_;
};

}  // namespace kestrix
