#ifndef LAYOUTCHECK_H
#define LAYOUTCHECK_H

// What a person sees of a window, judged by metrics: every visible label,
// button, check box, radio button, combo box, spin box and line edit that
// carries text is
//  - at least its minimum size hint (the height a word-wrapped label needs
//    at its width included), so no field is crushed;
//  - wide and high enough for its text in its own font (every item of a
//    combo box, the text of a display field), measured in the contents
//    rectangle the style draws the text into;
//  - clear of its visible siblings, and inside what its ancestors show of it.
// Beside them, every window and widget shown is checked for
//  - characters its font draws as nothing (a blank or missing glyph);
//  - values of display fields drawn in the disabled grey;
//  - tab captions and item-view cells too narrow for their text;
//  - the entries of a menu (the tray's), and the list of every combo box
//    that can be opened, opened, with all of the checks above;
//  - on a desktop with a window manager (not offscreen), every window
//    inside the work area of its screen (what a panel or a tray leaves of
//    it), frame and title bar included, and every button of it there,
//    within the user's reach;
//  - on a Chinese or Japanese screen, text in English words outside the
//    texts that stay English by design (names, units, "Send"/"Receive"):
//    captions, titles, list items, menu entries, table headers, and a file
//    chooser's columns past the file names.
// Picture labels (no text) and the parts of Qt's composite widgets (the
// field inside a spin box, a calendar's buttons) are not judged.

#include <QString>
#include <QStringList>

class QWidget;

namespace LayoutCheck {

// One line per fault, "<form>: <widget path>: <what>", for every widget
// under `top` that is visible now. `form` names the window or page.
QStringList check(QWidget* top, const QString& form);

// The widget's name as a path of object names below `top`
// ("SetTab/OFFSetDlg/SST_BatLow"), the class where a name is missing.
QString widgetPath(const QWidget* widget, const QWidget* top);

} // namespace LayoutCheck

#endif // LAYOUTCHECK_H
