/*
 * Builds the named list boxes, check boxes and captions that the setup pages are made of, and
 * moves stored integers to and from them. SetupBindings pairs each control with a pointer to an
 * int member of SetupValues. Show writes each bound value into its control through ShowItem or
 * ShowState, and Read reads it back through currentIndex or StateOf, so both directions use the
 * same encoding.
 */
#include "app/setup_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>

#include "app/latin1.h"

namespace kestrix {

QComboBox* NewListBox(const char* name, const std::vector<std::string>& items, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (const std::string& item : items) box->addItem(ToQString(item));
    return box;
}

QCheckBox* NewCheckBox(const char* name, const char* text, QWidget* parent) {
    auto* box = new QCheckBox(QString::fromLatin1(text), parent);
    box->setObjectName(name);
    return box;
}

QLabel* NewCaption(const char* text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setBuddy(buddy);
    return label;
}

void AddRow(QGridLayout* grid, int row, const char* caption, QWidget* field) {
    // The caption takes the field's parent widget and becomes the field's buddy, so its mnemonic
    // moves focus to the field.
    grid->addWidget(NewCaption(caption, field, field->parentWidget()), row, 0);
    grid->addWidget(field, row, 1);
}

void ShowItem(QComboBox* box, int item) {
    // A stored item out of range lands on the nearest end: with 3 items, 7 shows item 2 and -1
    // shows item 0.
    box->setCurrentIndex(std::clamp(item, 0, box->count() - 1));
}

void ShowState(QCheckBox* box, int state) {
    if (state == 2) {
        box->setCheckState(Qt::PartiallyChecked);
        // Greyed only until the user clicks it, as a two-state box that was loaded greyed.
        QObject::connect(
            box, &QCheckBox::stateChanged, box,
            [box](int now) {
                // The connection ends after its first call, so the click from greyed to checked
                // turns the box two-state once, and later toggles never reach this lambda.
                if (now != Qt::PartiallyChecked) box->setTristate(false);
            },
            Qt::SingleShotConnection);
        return;
    }
    // Any state other than 1 or 2, negatives included, shows unchecked.
    box->setCheckState(state == 1 ? Qt::Checked : Qt::Unchecked);
}

int StateOf(const QCheckBox* box) {
    switch (box->checkState()) {
        case Qt::Checked:
            return 1;
        case Qt::PartiallyChecked:
            return 2;
        case Qt::Unchecked:
            break;
    }
    // These are the codes ShowState takes, so Read after Show gives back 0, 1 or 2 unchanged.
    return 0;
}

void SetupBindings::Show(const SetupValues& values) const {
    for (const auto& [box, item] : lists_) ShowItem(box, values.*item);
    for (const auto& [box, state] : checks_) ShowState(box, values.*state);
}

void SetupBindings::Read(SetupValues& values) const {
    for (const auto& [box, item] : lists_) values.*item = box->currentIndex();
    for (const auto& [box, state] : checks_) values.*state = StateOf(box);
}

}  // namespace kestrix
