#include "layoutcheck.h"

#include "xdesktop.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>
#include <QTreeView>

#include <cmath>

namespace LayoutCheck {

namespace {

// Parts of Qt's composite widgets: they follow their owner's size and are
// judged through it.
bool insideComposite(const QWidget* w, const QWidget* top)
{
    for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QCalendarWidget*>(p) || qobject_cast<const QTabBar*>(p) ||
            qobject_cast<const QScrollBar*>(p) || qobject_cast<const QAbstractItemView*>(p) ||
            qobject_cast<const QMenu*>(p))
            return true;
    }
    return false;
}

// Inside a scroll area the content may be larger than what is seen: the
// user scrolls to it.
bool insideScrollArea(const QWidget* w, const QWidget* top)
{
    for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(p))
            return true;
    }
    return false;
}

QString withoutMnemonic(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
            if (text.at(i) != QLatin1Char('&'))
                out += text.at(i);
            else
                out += QLatin1Char('&');
            continue;
        }
        out += text.at(i);
    }
    return out;
}

QString sizeText(const QSize& s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// What a widget shows as text, empty when it shows none (a picture label).
QString shownText(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    return QString();
}

bool judged(const QWidget* w, const QWidget* top)
{
    if (w == top || !w->isVisible() || insideComposite(w, top))
        return false;
    if (qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w))
        return !shownText(w).trimmed().isEmpty();
    if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
        return true;
    return qobject_cast<const QLineEdit*>(w) != nullptr;
}

struct Faults
{
    QStringList lines;
    QString form;
    const QWidget* top = nullptr;
    void add(const QWidget* w, const QString& what)
    {
        lines << QStringLiteral("%1: %2: %3").arg(form, widgetPath(w, top), what);
    }
};

void checkMinimumSize(const QWidget* w, Faults& faults)
{
    const QSize min = w->minimumSizeHint();
    const QSize size = w->size();
    if (min.isValid() && (size.width() < min.width() || size.height() < min.height()))
        faults.add(w, QStringLiteral("is %1, less than its minimum size hint %2").arg(sizeText(size), sizeText(min)));
    if (w->hasHeightForWidth()) {
        const int need = w->heightForWidth(size.width());
        if (need > size.height())
            faults.add(w, QStringLiteral("is %1 high; its text needs %2 at width %3")
                              .arg(size.height())
                              .arg(need)
                              .arg(size.width()));
    }
}

// The room `text` needs in `font`, plain or rich, wrapped at `width` (or not).
QSize textSize(const QString& text, bool rich, const QFont& font, bool wrap, int width)
{
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(font);
        doc.setDocumentMargin(0);
        doc.setHtml(text);
        if (wrap)
            doc.setTextWidth(width);
        else
            doc.setTextWidth(doc.idealWidth());
        return QSize(int(std::ceil(doc.idealWidth())), int(std::ceil(doc.size().height())));
    }
    const QFontMetrics fm(font);
    const int flags = Qt::TextExpandTabs | (wrap ? Qt::TextWordWrap : 0);
    return fm.boundingRect(QRect(0, 0, wrap ? width : 100000, 100000), flags, text).size();
}

void checkLabel(const QLabel* label, Faults& faults)
{
    QRect room = label->contentsRect();
    const int margin = label->margin();
    room.adjust(margin, margin, -margin, -margin);
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    // A label with a buddy shows its mnemonic as an underline, not as "&".
    const QString text = label->buddy() && !rich ? withoutMnemonic(label->text()) : label->text();
    const QSize need = textSize(text, rich, label->font(), label->wordWrap(), room.width());
    if (need.width() > room.width() || need.height() > room.height())
        faults.add(label, QStringLiteral("text \"%1\" needs %2, has %3")
                              .arg(label->text().left(60), sizeText(need), sizeText(room.size())));
}

void checkButton(const QAbstractButton* button, Faults& faults)
{
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    opt.icon = button->icon();
    opt.iconSize = button->iconSize();
    QStyle::SubElement element;
    if (qobject_cast<const QCheckBox*>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(button))
        element = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<const QPushButton*>(button))
        element = QStyle::SE_PushButtonContents;
    else
        return; // a tool button: its minimum size hint says it all
    const QRect room = button->style()->subElementRect(element, &opt, button);
    const QFontMetrics fm = button->fontMetrics();
    int width = fm.horizontalAdvance(withoutMnemonic(button->text()));
    if (!button->icon().isNull())
        width += button->iconSize().width() + 4;
    if (width > room.width() || fm.height() > room.height())
        faults.add(button, QStringLiteral("text \"%1\" needs %2, has %3")
                               .arg(button->text(), sizeText(QSize(width, fm.height())), sizeText(room.size())));
}

void checkComboBox(const QComboBox* combo, Faults& faults)
{
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = combo->isEditable();
    opt.frame = combo->hasFrame();
    opt.currentText = combo->currentText();
    opt.subControls = QStyle::SC_All;
    const QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
    const QFontMetrics fm = combo->fontMetrics();
    // An editable field keeps a line edit's margins around its text.
    const int margins = combo->isEditable() ? 4 : 0;
    if (fm.height() > room.height())
        faults.add(combo, QStringLiteral("text is %1 high, its field %2").arg(fm.height()).arg(room.height()));
    for (int i = 0; i < combo->count(); ++i) {
        const QString item = combo->itemText(i);
        int width = fm.horizontalAdvance(item) + margins;
        if (!combo->itemIcon(i).isNull())
            width += combo->iconSize().width() + 4;
        if (width > room.width()) {
            faults.add(
                combo,
                QStringLiteral("item \"%1\" needs %2 px, its field has %3").arg(item).arg(width).arg(room.width()));
            break;
        }
    }
}

void checkSpinBox(const QAbstractSpinBox* spin, Faults& faults)
{
    QStyleOptionSpinBox opt;
    opt.initFrom(spin);
    opt.frame = spin->hasFrame();
    opt.buttonSymbols = spin->buttonSymbols();
    opt.subControls =
        QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    const QRect room = spin->style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxEditField, spin);
    const QFontMetrics fm = spin->fontMetrics();
    const int width = fm.horizontalAdvance(spin->text()) + 4;
    if (width > room.width() || fm.height() > room.height())
        faults.add(spin, QStringLiteral("text \"%1\" needs %2, its field has %3")
                             .arg(spin->text(), sizeText(QSize(width, fm.height())), sizeText(room.size())));
}

void checkLineEdit(const QLineEdit* edit, Faults& faults)
{
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    if (edit->isReadOnly())
        opt.state |= QStyle::State_ReadOnly;
    QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit);
    room = room.marginsRemoved(edit->textMargins());
    const QFontMetrics fm = edit->fontMetrics();
    if (fm.height() > room.height())
        faults.add(edit, QStringLiteral("text is %1 high, its field %2").arg(fm.height()).arg(room.height()));
    // What a user types may scroll; a field that only shows must show it all.
    const bool display = edit->isReadOnly() || !edit->isEnabled();
    if (display && edit->echoMode() == QLineEdit::Normal && !edit->text().isEmpty()) {
        const int width = fm.horizontalAdvance(edit->text()) + 4;
        if (width > room.width())
            faults.add(edit, QStringLiteral("text \"%1\" needs %2 px, its field has %3")
                                 .arg(edit->text())
                                 .arg(width)
                                 .arg(room.width()));
    }
}

// Characters the font in force falls back for and draws nothing: a font
// can map a character to an empty glyph (the Chinese face once drew "℃" as
// a blank under a Chinese LANG).
void checkGlyphs(const QWidget* w, const QString& text, const QFont& font, Faults& faults)
{
    QString plain = text;
    if (Qt::mightBeRichText(text)) {
        QTextDocument doc;
        doc.setHtml(text);
        plain = doc.toPlainText();
    }
    plain = withoutMnemonic(plain);
    static QHash<QString, QString> drawnBy; // font and character -> "" or the family that draws nothing
    for (const uint c : plain.toUcs4()) {
        if (QChar::isSpace(c) || QChar::category(c) == QChar::Other_Format ||
            QChar::category(c) == QChar::Other_Control)
            continue;
        const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
        const QString key = font.key() + QLatin1Char('|') + one;
        auto found = drawnBy.constFind(key);
        if (found == drawnBy.constEnd()) {
            QString blank;
            QTextLayout layout(one, font);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            for (const QGlyphRun& run : layout.glyphRuns()) {
                const QRawFont raw = run.rawFont();
                for (const quint32 g : run.glyphIndexes()) {
                    if (g == 0 || raw.pathForGlyph(g).isEmpty())
                        blank = raw.familyName();
                }
            }
            found = drawnBy.insert(key, blank);
        }
        if (!found->isEmpty()) {
            faults.add(w, QStringLiteral("draws nothing for \"%1\" (U+%2) in \"%3\" with %4")
                              .arg(one)
                              .arg(c, 4, 16, QLatin1Char('0'))
                              .arg(plain.left(40), *found));
            return;
        }
    }
}

// A value a user reads, drawn in the disabled grey: the Data View's fields
// are disabled too, and their style sheet gives them their own colour.
void checkValueColour(const QLineEdit* edit, Faults& faults)
{
    if (edit->text().isEmpty() || (edit->isEnabled() && !edit->isReadOnly()))
        return;
    const QPalette::ColorGroup group = edit->isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QColor colour = edit->palette().color(group, QPalette::Text);
    const QColor grey = QApplication::palette(edit).color(QPalette::Disabled, QPalette::Text);
    if (colour == grey)
        faults.add(
            edit,
            QStringLiteral("value \"%1\" drawn in the disabled colour %2").arg(edit->text().left(40), colour.name()));
}

// Texts that stay English in every language: names, units, protocol words.
bool englishByDesign(const QString& text)
{
    // Qt's file choosers give sizes in the units of the locale's own data,
    // which writes "byte" in Traditional Chinese: no catalogue reaches it.
    static const QRegularExpression localeUnit(QStringLiteral("^[0-9.,]+ byte$"));
    if (localeUnit.match(text.trimmed()).hasMatch())
        return true;
    static const QRegularExpression designed(QStringLiteral(
        "^(Send|Receive|UPS|Vantrel-II "
        "V[0-9.]+|USB|UART|SMS|SMTP|SSL|TLS|E-mail|Email|OK|Vantrel-II|Mega\\(USB\\)|COM\\d*|GSM|WCDMA|CDMA|"
        "PDU|Hz|min|V|A|%|°C|C|ID|IP|Port:.*|.*@.*|/.*|\\+?[0-9 .,:/%()+-]*)$"));
    return designed.match(text.trimmed()).hasMatch();
}

// A text of English words on a Chinese or Japanese screen: a translation
// that was never made (or never loaded).
void checkEnglish(const QWidget* w, const QString& text, Faults& faults)
{
    if (qEnvironmentVariable("VANTREL_LAYOUT_LANGUAGE", QStringLiteral("en")) == QLatin1String("en") ||
        englishByDesign(text))
        return;
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
    static const QRegularExpression nonLatin(QStringLiteral("[^\\x{0000}-\\x{024F}]"));
    QString plain = text;
    if (Qt::mightBeRichText(text)) {
        QTextDocument doc;
        doc.setHtml(text);
        plain = doc.toPlainText();
    }
    if (!nonLatin.match(plain).hasMatch() && word.match(plain).hasMatch() && !englishByDesign(plain))
        faults.add(w, QStringLiteral("shows English: \"%1\"").arg(plain.left(60)));
}

// Tab captions and the cells of item views, cut short with "…".
void checkTabs(const QTabBar* bar, Faults& faults)
{
    const QFontMetrics fm = bar->fontMetrics();
    for (int i = 0; i < bar->count(); ++i) {
        const QString text = withoutMnemonic(bar->tabText(i));
        checkGlyphs(bar, text, bar->font(), faults);
        checkEnglish(bar, text, faults);
        if (fm.horizontalAdvance(text) + 4 > bar->tabRect(i).width())
            faults.add(bar, QStringLiteral("tab \"%1\" needs %2 px, has %3")
                                .arg(text)
                                .arg(fm.horizontalAdvance(text) + 4)
                                .arg(bar->tabRect(i).width()));
    }
}

void checkItemView(const QAbstractItemView* view, Faults& faults)
{
    const QAbstractItemModel* model = view->model();
    if (!model)
        return;
    const QFontMetrics fm = view->fontMetrics();
    // Headers are the program's texts, and so are a file chooser's columns
    // past the names (a file's type, size and date).
    const bool chooser = view->window()->inherits("QFileDialog");
    if (auto* table = qobject_cast<const QTableView*>(view); table && !table->horizontalHeader()->isHidden()) {
        for (int c = 0; c < model->columnCount(view->rootIndex()); ++c)
            checkEnglish(view, model->headerData(c, Qt::Horizontal).toString(), faults);
    } else if (auto* tree = qobject_cast<const QTreeView*>(view); tree && !tree->header()->isHidden()) {
        for (int c = 0; c < model->columnCount(view->rootIndex()); ++c)
            checkEnglish(view, model->headerData(c, Qt::Horizontal).toString(), faults);
    }
    // The rows the view shows: a file chooser's model holds the whole file
    // system, its view one folder of it.
    const QModelIndex root = view->rootIndex();
    const int rows = qMin(model->rowCount(root), 60);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < model->columnCount(root); ++c) {
            const QModelIndex index = model->index(r, c, root);
            const QString text = index.data(Qt::DisplayRole).toString();
            const QRect rect = view->visualRect(index);
            if (text.isEmpty() || !rect.isValid() || !view->viewport()->rect().intersects(rect))
                continue;
            if (chooser && c > 0)
                checkEnglish(view, text, faults);
            // What the cell's delegate asks for, margins and all.
            QStyleOptionViewItem opt;
            opt.initFrom(view);
            opt.font = view->font();
            opt.fontMetrics = fm;
            // A view without an icon size of its own draws its icons at the
            // style's small size (a file chooser's), as the view's own option
            // says.
            const int small = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
            opt.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(small, small);
            opt.textElideMode = view->textElideMode();
            const int need = view->itemDelegateForIndex(index)->sizeHint(opt, index).width();
            if (need > rect.width() && !text.contains(QLatin1Char('\n'))) {
                faults.add(view, QStringLiteral("cell %1,%2 \"%3\" needs %4 px, has %5")
                                     .arg(r)
                                     .arg(c)
                                     .arg(text.left(40))
                                     .arg(need)
                                     .arg(rect.width()));
                return;
            }
        }
    }
}

// A menu sizes itself to its entries; what is left to see is their texts.
void checkMenu(const QMenu* menu, Faults& faults)
{
    const QFontMetrics fm = menu->fontMetrics();
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        QString text = action->text();
        text = withoutMnemonic(text.left(text.indexOf(QLatin1Char('\t'))));
        checkGlyphs(menu, text, menu->font(), faults);
        checkEnglish(menu, text, faults);
        const int need = fm.horizontalAdvance(text);
        const QRect room = menu->actionGeometry(const_cast<QAction*>(action));
        if (need > room.width() || fm.height() > room.height())
            faults.add(menu, QStringLiteral("entry \"%1\" needs %2, has %3")
                                 .arg(text, sizeText(QSize(need, fm.height())), sizeText(room.size())));
    }
}

// The part of `w` that its ancestors up to `top` leave visible, in top's
// coordinates.
QRect shownPart(const QWidget* w, const QWidget* top)
{
    QRect shown(w->mapTo(top, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        shown &= QRect(p == top ? QPoint(0, 0) : p->mapTo(top, QPoint(0, 0)), p->size());
        if (p == top)
            break;
    }
    return shown;
}

// A window as its screen shows it: the frame and title bar inside the work
// area (what a panel or a tray leaves of the screen), so that the user can
// take it by its title, and every button of it there too. A window taller
// than the work area has its OK under the tray or past the screen's edge.
void checkWorkArea(const QWidget* top, Faults& faults)
{
    // Only a window manager frames and places a window, and leaves a tray's
    // room: offscreen, a window is where Qt first put it, frameless.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    if (!top->isWindow() || !top->isVisible() || !top->screen())
        return;
    const QRect area = top->screen()->availableGeometry();
    // The window manager's word on its frame: Qt's can come short of it.
    QMargins extents;
    const QRect frame =
        XDesktop::frameExtents(top->winId(), &extents) ? top->geometry().marginsAdded(extents) : top->frameGeometry();
    const auto rectText = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    if (!area.contains(frame))
        faults.add(top,
                   QStringLiteral("window at %1 is not inside the work area %2").arg(rectText(frame), rectText(area)));
    for (const QAbstractButton* button : top->findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->window() != top)
            continue;
        // What of it can be seen (a scroll area shows part of its page).
        const QRect shown = shownPart(button, top);
        if (shown.isEmpty())
            continue;
        const QRect at = shown.translated(top->mapToGlobal(QPoint(0, 0)));
        if (!area.contains(at))
            faults.add(
                button,
                QStringLiteral("at %1 is out of reach, outside the work area %2").arg(rectText(at), rectText(area)));
    }
}

} // namespace

QString widgetPath(const QWidget* widget, const QWidget* top)
{
    QStringList parts;
    for (const QWidget* w = widget; w && w != top; w = w->parentWidget()) {
        const QString name = w->objectName();
        if (name.startsWith(QLatin1String("qt_")))
            continue;
        if (!name.isEmpty())
            parts.prepend(name);
        else if (w == widget)
            parts.prepend(QLatin1String(w->metaObject()->className()));
    }
    return parts.join(QLatin1Char('/'));
}

QStringList check(QWidget* top, const QString& form)
{
    Faults faults;
    faults.form = form;
    faults.top = top;
    QList<QWidget*> judgedWidgets;
    const QList<QWidget*> all = top->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (judged(w, top))
            judgedWidgets << w;
    }
    for (QWidget* w : all) {
        if (!w->isVisible())
            continue;
        if (auto* bar = qobject_cast<QTabBar*>(w))
            checkTabs(bar, faults);
        else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && !insideComposite(w, top))
            checkItemView(view, faults);
        else if (auto* box = qobject_cast<QGroupBox*>(w); box && !box->title().isEmpty()) {
            checkGlyphs(box, box->title(), box->font(), faults);
            checkEnglish(box, box->title(), faults);
        }
    }
    if (auto* menu = qobject_cast<QMenu*>(top))
        checkMenu(menu, faults);
    if (top->isWindow() && !top->windowTitle().isEmpty())
        checkEnglish(top, top->windowTitle(), faults);
    checkWorkArea(top, faults);
    for (QWidget* w : judgedWidgets) {
        checkMinimumSize(w, faults);
        const QString text = shownText(w);
        if (!text.isEmpty()) {
            checkGlyphs(w, text, w->font(), faults);
            checkEnglish(w, text, faults);
        }
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            checkGlyphs(w, edit->text(), w->font(), faults);
            checkValueColour(edit, faults);
        }
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                checkGlyphs(w, combo->itemText(i), w->font(), faults);
        }
        if (auto* label = qobject_cast<QLabel*>(w))
            checkLabel(label, faults);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            checkButton(button, faults);
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            checkComboBox(combo, faults);
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
            checkSpinBox(spin, faults);
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            checkLineEdit(edit, faults);

        if (!insideScrollArea(w, top)) {
            const QRect whole(w->mapTo(top, QPoint(0, 0)), w->size());
            const QRect shown = shownPart(w, top);
            if (shown != whole)
                faults.add(w,
                           QStringLiteral("is cut: %1 of %2 shown").arg(sizeText(shown.size()), sizeText(w->size())));
        }
    }
    for (int i = 0; i < judgedWidgets.size(); ++i) {
        for (int j = i + 1; j < judgedWidgets.size(); ++j) {
            const QWidget* a = judgedWidgets.at(i);
            const QWidget* b = judgedWidgets.at(j);
            if (a->parentWidget() == b->parentWidget() && a->geometry().intersects(b->geometry()))
                faults.add(a, QStringLiteral("overlaps %1").arg(widgetPath(b, top)));
        }
    }
    // The list of every combo box a user can open, opened: its items in
    // the list's own width and font, and in the screen's language.
    for (QWidget* w : judgedWidgets) {
        auto* combo = qobject_cast<QComboBox*>(w);
        if (!combo || !combo->isEnabled() || combo->count() == 0)
            continue;
        combo->showPopup();
        QCoreApplication::processEvents();
        QWidget* list = combo->view()->window();
        if (list->isVisible()) {
            const QString listForm = QStringLiteral("%1: list of %2").arg(form, widgetPath(combo, top));
            faults.lines << check(list, listForm);
            for (int i = 0; i < combo->count(); ++i)
                checkEnglish(combo, combo->itemText(i), faults);
        } else {
            faults.add(combo, QStringLiteral("its list did not open"));
        }
        combo->hidePopup();
        QCoreApplication::processEvents();
    }
    return faults.lines;
}

} // namespace LayoutCheck
