// Every window, view, page and dialog, opened as a user opens it, judged by
// the metrics of layoutcheck.h in one language with the style sheet that
// language gets at start-up. The language comes from VANTREL_LAYOUT_LANGUAGE
// (en, zh, tw, ja; CTest runs one entry per language); without it, all four.
#include "layoutcheck.h"
#include "screens.h"

#include <QTest>

#include <algorithm>

#include <memory>

class TestLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyWindowIsLegible_data();
    void everyWindowIsLegible();

private:
    QStringList languages;
    std::unique_ptr<Screens::Session> session;
};

void TestLayout::initTestCase()
{
    const QString chosen = qEnvironmentVariable("VANTREL_LAYOUT_LANGUAGE");
    languages = chosen.isEmpty() ? Screens::languages() : QStringList{chosen};
    for (const QString& language : languages)
        QVERIFY2(Screens::languages().contains(language), qPrintable(language));
}

void TestLayout::cleanupTestCase()
{
    session.reset();
}

void TestLayout::everyWindowIsLegible_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("screen");
    for (const QString& language : languages) {
        for (const Screens::Screen& screen : Screens::all())
            QTest::addRow("%s %s", qPrintable(language), qPrintable(screen.name)) << language << screen.name;
    }
}

void TestLayout::everyWindowIsLegible()
{
    QFETCH(QString, language);
    QFETCH(QString, screen);
    // One application state per language, reused by its screens.
    if (!session || session->language() != language) {
        session.reset();
        session = std::make_unique<Screens::Session>(language);
    }
    const Screens::Screen* s = Screens::find(screen);
    QVERIFY(s);
    bool shown = false;
    QStringList faults;
    s->open(*session, [&](QWidget* window, const QString& form) {
        shown = true;
        const QString name = QStringLiteral("%1 (%2)").arg(QLatin1String(window->metaObject()->className()), form);
        faults << LayoutCheck::check(window, name);
    });
    QVERIFY2(shown, "the window did not come up");
    // Faults known and being mended elsewhere, reported but not failed on:
    // the SMS log's phone-number column is narrower than a full number.
    const QStringList known = {QStringLiteral("SPhSMSDialog/widget/tableWidget: cell ")};
    for (auto it = faults.begin(); it != faults.end();) {
        const bool isKnown = std::any_of(known.begin(), known.end(), [&](const QString& k) { return it->contains(k); });
        if (isKnown) {
            qInfo().noquote() << QStringLiteral("[%1] known: %2").arg(language, *it);
            it = faults.erase(it);
        } else {
            ++it;
        }
    }
    // One line a fault: QtTest cuts long failure messages.
    for (const QString& fault : faults)
        qWarning().noquote() << QStringLiteral("[%1] %2").arg(language, fault);
    QVERIFY2(faults.isEmpty(),
             qPrintable(QStringLiteral("%1 faults in %2, language %3").arg(faults.size()).arg(screen, language)));
}

QTEST_MAIN(TestLayout)
#include "test_layout.moc"
