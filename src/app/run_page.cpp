#include "app/run_page.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace kestrix {

RunPage::RunPage(QWidget* parent) : QWidget(parent) {
    setObjectName("RunTabSheet");
    LeagueTableUpdateButton = new QPushButton(this);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(LeagueTableUpdateButton, 0, Qt::AlignLeft);
}

}  // namespace kestrix
