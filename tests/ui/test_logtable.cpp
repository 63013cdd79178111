/*
 * Drives the paged log table and the clear dialog through their child widgets, found by object
 * name, and compares what a user would see with expected values. The table tests feed in numbered
 * rows, take a snapshot of the page combo, the total, the four page buttons and the first column,
 * and compare it with a list padded to ten rows. The dialog test runs the dialog's own event loop
 * and acts on it from a timer, while a hook answers the confirmation box. That hook is shared by
 * the whole program, so it is taken out after each test.
 */
#include "log/widgets/cleardialog.h"
#include "log/widgets/tablewidget.h"
#include "ui/base/messagebox.h"

#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// Rows "r1/a" .. "rN/b": two cells each, numbered in display order.
QVector<QVector<QString>> rows(int n)
{
    // Numbering from 1 lets a test name a page by its ends: page index 2 of 25 rows holds r21 to
    // r25. An n of 0 gives an empty list, the case without a page.
    QVector<QVector<QString>> out;
    for (int i = 1; i <= n; ++i)
        out.append({QStringLiteral("r%1").arg(i), QStringLiteral("v%1").arg(i)});
    return out;
}

struct Seen
{
    QStringList items;
    QString total;
    bool first, previous, next, last;
    QStringList cells; // column 0 of the ten table rows
};

// The snapshot copies texts and flags, so it does not follow the table: take a new one after a
// step. The object names must match those in the widget, as the pointers found are used unchecked.
Seen look(TableWidget& w)
{
    Seen s;
    auto* combo = w.findChild<QComboBox*>(QStringLiteral("pageCombo"));
    for (int i = 0; i < combo->count(); ++i)
        s.items.append(combo->itemText(i));
    s.total = w.findChild<QLabel*>(QStringLiteral("totalLabel"))->text();
    s.first = w.findChild<QToolButton*>(QStringLiteral("firstButton"))->isEnabled();
    s.previous = w.findChild<QToolButton*>(QStringLiteral("previousButton"))->isEnabled();
    s.next = w.findChild<QToolButton*>(QStringLiteral("nextButton"))->isEnabled();
    s.last = w.findChild<QToolButton*>(QStringLiteral("lastButton"))->isEnabled();
    auto* table = w.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
    // A cell without an item counts as an empty text, so a short page compares equal to a padded
    // list whether the table drops the item or blanks it.
    for (int r = 0; r < table->rowCount(); ++r)
        s.cells.append(table->item(r, 0) ? table->item(r, 0)->text() : QString());
    return s;
}

// Pads to the ten rows of a page: cellsOf(21, 25) is five names and five empty texts. With from
// above to, as in cellsOf(1, 0), ten empty texts come out, the look of an empty table.
QStringList cellsOf(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out.append(QStringLiteral("r%1").arg(i));
    while (out.size() < 10)
        out.append(QString());
    return out;
}

// Runs `dialog` modally while `act` is done to it from inside its loop.
int runWith(QDialog& dialog, const std::function<void(QDialog&)>& act)
{
    // The zero timer fires once exec() has started its loop, so act finds the dialog open. The
    // references it captures stay valid, because exec() does not return before the dialog has
    // ended.
    QTimer::singleShot(0, &dialog, [&] { act(dialog); });
    return dialog.exec();
}

} // namespace

class TestLogTable : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pages_data();
    void pages();
    void reloadKeepsOrLeavesPage_data();
    void reloadKeepsOrLeavesPage();
    void jumpAndLastPage();
    void clearDialogResult_data();
    void clearDialogResult();

private:
    std::unique_ptr<TestAppDir> app;
};

void TestLogTable::init()
{
    // A slot named after a widget that does not exist makes Qt warn while the form is set up.
    // Failing on that warning catches a renamed child whose slot would otherwise just stop being
    // called.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    app = std::make_unique<TestAppDir>();
}

void TestLogTable::cleanup()
{
    // The answerer set in clearDialogResult() refers to locals of that test, which are gone by
    // now; a later box must not reach it.
    MessageBox::setAnswerer(nullptr);
    app.reset();
}

// The counts lie around a full page: 10 rows fill one page and leave Next off, 11 rows open a
// second page with r11 alone, and no rows give no page and an empty combo.
void TestLogTable::pages_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("firstPage");
    QTest::addColumn<bool>("nextOnFirst");
    QTest::addColumn<QStringList>("lastPage");
    QTest::newRow("25 rows") << 25 << QStringList{"1", "2", "3"} << cellsOf(1, 10) << true << cellsOf(21, 25);
    QTest::newRow("10 rows") << 10 << QStringList{"1"} << cellsOf(1, 10) << false << cellsOf(1, 10);
    QTest::newRow("11 rows") << 11 << QStringList{"1", "2"} << cellsOf(1, 10) << true << cellsOf(11, 11);
    QTest::newRow("no rows") << 0 << QStringList() << cellsOf(1, 0) << false << cellsOf(1, 0);
}

void TestLogTable::pages()
{
    QFETCH(int, count);
    QFETCH(QStringList, items);
    QFETCH(QStringList, firstPage);
    QFETCH(bool, nextOnFirst);
    QFETCH(QStringList, lastPage);

    TableWidget w(nullptr);
    w.set_title({QStringLiteral("A"), QStringLiteral("B")});
    const Seen before = look(w);
    QCOMPARE(before.total, QStringLiteral("All pages:0"));
    QVERIFY(!before.first && !before.previous && !before.next && !before.last);

    w.updata_data(rows(count));
    Seen s = look(w);
    QCOMPARE(s.items, items);
    QCOMPARE(s.total, QStringLiteral("Total:%1pages").arg(items.size()));
    QCOMPARE(s.cells, firstPage);
    QVERIFY(!s.first && !s.previous);
    QCOMPARE(s.next, nextOnFirst);
    QCOMPARE(s.last, nextOnFirst);
    QCOMPARE(w.table_data.size(), count);

    // On the last page Next and Last are off, while First is on if there is more than one page.
    // Without rows the expected page is qMax(0, 0 - 1), which is 0.
    w.lastpage();
    s = look(w);
    QCOMPARE(s.cells, lastPage);
    QVERIFY(!s.next && !s.last);
    QCOMPARE(s.first, items.size() > 1);
    QCOMPARE(w.currentPage(), qMax(0, int(items.size()) - 1));
}

// The table starts on page index 2 of 25 rows. 40 rows still have that page; 20 rows end at index
// 1, and the table then goes to the first page, not to the nearest one left.
void TestLogTable::reloadKeepsOrLeavesPage_data()
{
    QTest::addColumn<int>("reloaded");
    QTest::addColumn<int>("page");
    QTest::newRow("as many rows") << 25 << 2;
    QTest::newRow("more rows") << 40 << 2;
    QTest::newRow("page gone") << 20 << 0;
    QTest::newRow("all gone") << 0 << 0;
}

void TestLogTable::reloadKeepsOrLeavesPage()
{
    QFETCH(int, reloaded);
    QFETCH(int, page);

    TableWidget w(nullptr);
    w.set_title({QStringLiteral("A"), QStringLiteral("B")});
    w.updata_data(rows(25));
    w.lastpage();
    QCOMPARE(w.currentPage(), 2);
    // The viewers hand over their own table_data.
    w.table_data = rows(reloaded);
    // The argument is the widget's own member, so updata_data() has to cope with being given the
    // very list it keeps.
    w.updata_data(w.table_data);
    QCOMPARE(w.currentPage(), page);
    // Pages round up: 25 rows give 34 / 10 = 3, 20 rows give 29 / 10 = 2, and none give 0.
    QCOMPARE(w.findChild<QComboBox*>(QStringLiteral("pageCombo"))->count(), (reloaded + 9) / 10);
    QCOMPARE(look(w).cells, reloaded ? cellsOf(page * 10 + 1, qMin(reloaded, page * 10 + 10)) : cellsOf(1, 0));
}

void TestLogTable::jumpAndLastPage()
{
    TableWidget w(nullptr);
    w.set_title({QStringLiteral("A"), QStringLiteral("B")});
    // No pages: lastpage() must not move to page -1.
    w.updata_data({});
    w.lastpage();
    QCOMPARE(w.currentPage(), 0);
    QCOMPARE(look(w).cells, cellsOf(1, 0));

    w.updata_data(rows(25));
    auto* combo = w.findChild<QComboBox*>(QStringLiteral("pageCombo"));
    // setCurrentIndex() does not emit activated(), which Qt sends when a user chooses, so the test
    // sends it by hand after the index is in place.
    combo->setCurrentIndex(1);
    emit combo->activated(1); // what choosing "2" does
    const Seen s = look(w);
    QCOMPARE(s.cells, cellsOf(11, 20));
    QVERIFY(s.first && s.previous && s.next && s.last);
    QCOMPARE(w.findChild<QTableWidget*>(QStringLiteral("tableWidget"))->item(0, 1)->text(), QStringLiteral("v11"));
    w.uppage();
    QCOMPARE(look(w).cells, cellsOf(1, 10));
    w.nextpage();
    w.nextpage();
    QCOMPARE(look(w).cells, cellsOf(21, 25));
}

// An age of -1 leaves the combo as the dialog set it up, which has to mean one month. An empty
// question says that the dialog must end without asking: Cancel and closing the window do so.
void TestLogTable::clearDialogResult_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("age");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("question");
    QTest::newRow("cancel") << "cancel" << 2 << int(QDialog::Rejected) << QString();
    QTest::newRow("window closed") << "close" << 1 << int(QDialog::Rejected) << QString();
    QTest::newRow("no") << "no" << 3 << int(QDialog::Rejected) << "Are you sure to delete one year ago record?";
    QTest::newRow("yes, untouched") << "yes" << -1 << int(QDialog::Accepted)
                                    << "Are you sure to delete one month ago record?";
    QTest::newRow("yes, all") << "yes" << 4 << int(QDialog::Accepted) << "Are you sure to delete all record?";
}

void TestLogTable::clearDialogResult()
{
    QFETCH(QString, how);
    QFETCH(int, age);
    QFETCH(int, result);
    QFETCH(QString, question);

    QString asked;
    QString askedTitle;
    bool defaultNo = false;
    MessageBox::setAnswerer([&](QMessageBox& box) {
        asked = box.text();
        askedTitle = box.windowTitle();
        defaultNo = box.defaultButton() == box.button(QMessageBox::No);
        return int(how == QLatin1String("yes") ? QMessageBox::Yes : QMessageBox::No);
    });
    clearDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Tip"));
    QCOMPARE(dialog.size(), QPixmap(QStringLiteral(":/image/clear.png")).size());
    QVERIFY(!dialog.size().isEmpty());
    const int got = runWith(dialog, [&](QDialog& d) {
        auto* combo = d.findChild<QComboBox*>(QStringLiteral("clearComboBox"));
        QCOMPARE(combo->count(), 5);
        if (age >= 0)
            combo->setCurrentIndex(age);
        if (how == QLatin1String("cancel"))
            d.findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
        else if (how == QLatin1String("close"))
            d.close();
        else
            d.findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
    });
    QCOMPARE(got, result);
    QCOMPARE(asked, question);
    if (!question.isEmpty()) {
        QCOMPARE(askedTitle, QStringLiteral("Tip"));
        QVERIFY(defaultNo);
    }
    // clearType is the index in the combo, so the untouched case, -1, is expected as 0.
    if (result == QDialog::Accepted)
        QCOMPARE(dialog.clearType, qMax(0, age));
}

QTEST_MAIN(TestLogTable)
#include "test_logtable.moc"
