/*
 * Keeps a fixed table of named looks, each a Qt style name with an optional set of colour strings,
 * and applies one look to the whole running application. Apply finds the look by exact name. It
 * builds a style, a palette and a style sheet for tabs and group titles, installs all three, and
 * records the name in a property of the application object, which Current reads back. Names lists
 * the table in its own order.
 */
#include "app/visual_styles.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>
#include <iterator>

namespace kestrix::visual_styles {

namespace {

// Colours of a look; a look without them keeps its style's own palette and drawing.
struct Colours {
    // A look with colours gives all ten. A defaulted Colours has every pointer null, and a null
    // window alone marks a look without colours.
    const char *window, *text, *base, *alternateBase, *button, *highlight, *highlightedText,
        *accent, *disabledText, *frame;
};

struct Look {
    const char* name;
    const char* style;  // the Qt style drawn with
    Colours colours;    // none: the style's standard palette
};

// Kept in name order; Names() relies on it (and a test checks it).
constexpr Look kLooks[] = {
    {"Amethyst Dusk",
     "Fusion",
     {"#2a2238", "#ece4f4", "#1e1828", "#262031", "#3a2f4d", "#9b6bd6", "#ffffff", "#c9a3ff",
      "#7d7390", "#17121f"}},
    {"Classic Grey", "Fusion", {}},
    {"Glacier",
     "Fusion",
     {"#e6f0f7", "#10202e", "#ffffff", "#eef5fa", "#d3e4f1", "#2f7fc1", "#ffffff", "#1b5f99",
      "#8ea3b3", "#a9bfcf"}},
    {"Harbour Blue",
     "Fusion",
     {"#1d2838", "#dfe7f1", "#142030", "#1a2636", "#2a3a51", "#3d8fd1", "#ffffff", "#7cc0f5",
      "#6b7b8f", "#0f1824"}},
    {"Ruby Graphite",
     "Fusion",
     {"#2d2d30", "#e8e8e8", "#1e1e21", "#28282b", "#3b3b3f", "#a3162b", "#ffffff", "#f0566b",
      "#77777c", "#18181a"}},
    {"Sandstone",
     "Fusion",
     {"#efe5d5", "#3a2e22", "#fbf7f0", "#f5eee3", "#e0d1ba", "#b5651d", "#ffffff", "#8a4a12",
      "#a3978a", "#c4b29a"}},
    {"Slate Night",
     "Fusion",
     {"#263238", "#eceff1", "#1b2428", "#222d32", "#37474f", "#26a69a", "#ffffff", "#6fd6cb",
      "#78909c", "#151d21"}},
    {"Windows", "Windows", {}},
};

constexpr const char* kLookProperty = "kestrixLook";

QPalette PaletteOf(const Look& look, const QStyle& style) {
    const Colours& c = look.colours;
    // Only window is tested, so a look gives either all its colours or none.
    if (!c.window) return style.standardPalette();
    QPalette p;
    p.setColor(QPalette::Window, c.window);
    p.setColor(QPalette::WindowText, c.text);
    p.setColor(QPalette::Base, c.base);
    p.setColor(QPalette::AlternateBase, c.alternateBase);
    // One text colour serves windows, bases, buttons and tooltips. The tooltip background uses
    // base.
    p.setColor(QPalette::Text, c.text);
    p.setColor(QPalette::Button, c.button);
    p.setColor(QPalette::ButtonText, c.text);
    p.setColor(QPalette::ToolTipBase, c.base);
    p.setColor(QPalette::ToolTipText, c.text);
    p.setColor(QPalette::PlaceholderText, c.disabledText);
    p.setColor(QPalette::Highlight, c.highlight);
    p.setColor(QPalette::HighlightedText, c.highlightedText);
    p.setColor(QPalette::Link, c.accent);
    p.setColor(QPalette::BrightText, c.accent);
    // The colours above apply to every colour group. Here only the disabled group's three text
    // roles are greyed with disabledText.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, c.disabledText);
    return p;
}

// The tabs and group titles in the look's colours: the selected tab is marked with the
// highlight colour, group titles with the accent.
QString StyleSheetOf(const Look& look) {
    const Colours& c = look.colours;
    // An empty sheet for a look without colours also clears the sheet a coloured look left behind.
    if (!c.window) return {};
    // The arguments fill %1 to %7 in order: window, text, button, disabledText, frame, highlight,
    // accent. So unselected tabs sit on the button colour with greyed text, and the selected one
    // takes the window colour under a highlight bar.
    return QStringLiteral(
               "QTabWidget::pane { border: 1px solid %5; top: -1px; }"
               "QTabBar::tab { background: %3; color: %4; border: 1px solid %5;"
               " border-bottom: none; padding: 5px 12px; margin-right: 2px;"
               " border-top-left-radius: 4px; border-top-right-radius: 4px; }"
               "QTabBar::tab:selected { background: %1; color: %2; border-top: 3px solid %6; }"
               "QTabBar::tab:hover:!selected { color: %2; }"
               "QGroupBox::title { color: %7; }")
        .arg(c.window, c.text, c.button, c.disabledText, c.frame, c.highlight, c.accent);
}

}  // namespace

QStringList Names() {
    QStringList names;
    for (const Look& look : kLooks) names << QString::fromLatin1(look.name);
    return names;
}

bool Apply(const QString& name) {
    // The comparison is exact and case-sensitive, so "glacier" matches no look.
    const auto look = std::find_if(std::begin(kLooks), std::end(kLooks),
                                   [&](const Look& l) { return name == QLatin1String(l.name); });
    if (look == std::end(kLooks)) return false;
    // Current is empty until a first Apply, and no look's name is empty, so the first call always
    // installs its look.
    if (Current() == name) return true;
    QStyle* style = QStyleFactory::create(QString::fromLatin1(look->style));
    // A style name the factory can't create falls back to Fusion.
    if (!style) style = QStyleFactory::create(QStringLiteral("Fusion"));
    // The palette is built before setStyle, because a standard palette comes from this style
    // object. setPalette follows setStyle so that the look's palette is the one left in force.
    const QPalette palette = PaletteOf(*look, *style);
    QApplication::setStyle(style);
    QApplication::setPalette(palette);
    qApp->setStyleSheet(StyleSheetOf(*look));
    // The property is what Current reads, and what makes a repeated Apply of the same name return
    // early.
    qApp->setProperty(kLookProperty, name);
    return true;
}

QString Current() {
    return qApp->property(kLookProperty).toString();
}

}  // namespace kestrix::visual_styles
