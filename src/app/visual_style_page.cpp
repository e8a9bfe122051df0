/*
 * Builds the Visual Style setup page: a list of the look names from visual_styles::Names() bound
 * to SetupValues::VisualStyle, and a wrapped note below it. Show and Read only pass the values
 * through the bindings.
 */
#include "app/visual_style_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "app/setup_widgets.h"
#include "app/visual_styles.h"
#include "trainer/setup_values.h"

namespace kestrix {

VisualStylePage::VisualStylePage(QWidget* parent) : QWidget(parent) {
    setObjectName("VisualStyleTabSheet");
    StyleComboBox = new QComboBox(this);
    StyleComboBox->setObjectName("StyleComboBox");
    StyleComboBox->addItems(visual_styles::Names());
    // The stored value is the position in Names(), so it relies on that list's fixed order.
    bindings_.Bind(StyleComboBox, &SetupValues::VisualStyle);

    auto* note = new QLabel(
        QStringLiteral("The look of the whole window. It changes as soon as you choose one, "
                       "and Kestrix starts with it next time."),
        this);
    note->setWordWrap(true);

    auto* grid = new QGridLayout(this);
    AddRow(grid, 0, "UI Style", StyleComboBox);
    // The note spans three columns, and the empty column 2 and row 2 take the spare space, keeping
    // the row at the top left.
    grid->addWidget(note, 1, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
}

void VisualStylePage::Show(const SetupValues& values) {
    bindings_.Show(values);
}

void VisualStylePage::Read(SetupValues& values) const {
    bindings_.Read(values);
}

}  // namespace kestrix
