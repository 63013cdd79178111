// Every window, view, page and dialog, opened as a user opens it, judged by
// the metrics of layoutcheck.h in one language with the style sheet that
// language gets at start-up. The language comes from VANTREL_LAYOUT_LANGUAGE
// (en, zh, tw, ja; CTest runs one entry per language); without it, all four.
//
// With VANTREL_LAYOUT_DESKTOP=<width>x<height> the windows are shown on a
// real X desktop of that size of the test's own (Xvfb and jwm, with the
// tray along the bottom that Debian sets up), where the window manager
// frames and places them: each must then lie inside the work area that the
// tray leaves, its buttons within reach (a netbook's 1024x600 had the
// settings dialog's OK under the tray).
#include "layoutcheck.h"
#include "screens.h"
#include "xdesktop.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cstdio>

#include <memory>

namespace {

// The main window's status bar with the long port of the layout check:
// the port shortened in its middle (its whole path in the tooltip), the
// link state and the run time whole, all three inside the bar. That each
// text fits its field the metrics judge.
QStringList statusBarFaults(QWidget* window)
{
    QStringList faults;
    auto* bar = window->findChild<QStatusBar*>();
    auto* port = window->findChild<QLabel*>(QStringLiteral("portLabel"));
    auto* link = window->findChild<QLabel*>(QStringLiteral("commLabel"));
    auto* runTime = window->findChild<QLabel*>(QStringLiteral("runTimeLabel"));
    if (!bar || !port || !link || !runTime)
        return {QStringLiteral("status bar: a field is missing")};
    const QString path = Screens::longPort();
    const QString prefix = QCoreApplication::translate("MainWindow", "Port:");
    const QString shown = port->text();
    const QString name = shown.mid(prefix.size());
    const qsizetype cut = name.indexOf(QChar(0x2026));
    const bool middle = shown.startsWith(prefix) && cut > 0 && cut < name.size() - 1 &&
                        path.startsWith(name.left(cut)) && path.endsWith(name.mid(cut + 1));
    if (shown != prefix + path && !(middle && port->toolTip() == path))
        faults << QStringLiteral("status bar: port shown as \"%1\", tooltip \"%2\"").arg(shown, port->toolTip());
    if (!runTime->text().startsWith(QCoreApplication::translate("MainWindow", "Run time:")))
        faults << QStringLiteral("status bar: run time shown as \"%1\"").arg(runTime->text());
    const QRect inside = bar->rect();
    for (QLabel* field : {port, link, runTime}) {
        const QRect at(field->mapTo(bar, QPoint(0, 0)), field->size());
        if (!field->isVisible() || field->text().isEmpty() ||
            field->text().contains(QChar(0x2026)) != (field == port && middle) || !inside.contains(at))
            faults << QStringLiteral("status bar: %1 \"%2\" not whole in the bar (%3,%4 %5x%6 of %7x%8)")
                          .arg(field->objectName(), field->text())
                          .arg(at.x())
                          .arg(at.y())
                          .arg(at.width())
                          .arg(at.height())
                          .arg(inside.width())
                          .arg(inside.height());
    }
    return faults;
}

// On an X desktop a window is framed and placed by the window manager some
// time after it is shown: until it is exposed and, unless it has no frame,
// the window manager has framed it, and it stays where it is.
void waitUntilPlaced(QWidget* window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const int deadline = 30000;
    if (!QTest::qWaitForWindowExposed(window, deadline))
        qWarning("%s was not exposed within %d s", window->metaObject()->className(), deadline / 1000);
    const bool framed = !(window->windowFlags() & Qt::FramelessWindowHint) &&
                        (window->windowType() == Qt::Window || window->windowType() == Qt::Dialog);
    QMargins frame;
    if (framed && !QTest::qWaitFor([&] { return XDesktop::frameExtents(window->winId(), &frame); }, deadline))
        qWarning("%s got no frame within %d s", window->metaObject()->className(), deadline / 1000);
    QRect last;
    (void)QTest::qWaitFor(
        [&] {
            Screens::Session::settle();
            const QRect now = window->geometry();
            const bool still = now == last;
            last = now;
            return still;
        },
        deadline);
}

} // namespace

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
        session = std::make_unique<Screens::Session>(language, Screens::longPort());
    }
    const Screens::Screen* s = Screens::find(screen);
    QVERIFY(s);
    bool shown = false;
    QStringList faults;
    s->open(*session, [&](QWidget* window, const QString& form) {
        shown = true;
        waitUntilPlaced(window);
        const QString name = QStringLiteral("%1 (%2)").arg(QLatin1String(window->metaObject()->className()), form);
        faults << LayoutCheck::check(window, name);
        if (screen.startsWith(QLatin1String("main-")))
            faults << statusBarFaults(window);
    });
    QVERIFY2(shown, "the window did not come up");
    // Faults known and being mended elsewhere, by the languages and screen
    // they show in, reported but not failed on; one that no longer shows is
    // a fault too, so that its entry goes once the mend is in.
    struct Known
    {
        QStringList languages;
        QString screen;
        QString fault;
    };
    const QList<Known> known = {};
    for (const Known& k : known) {
        if (k.screen != screen || !k.languages.contains(language))
            continue;
        const auto before = faults.size();
        faults.erase(std::remove_if(faults.begin(), faults.end(),
                                    [&](const QString& line) {
                                        if (!line.contains(k.fault))
                                            return false;
                                        qInfo().noquote() << QStringLiteral("[%1] known: %2").arg(language, line);
                                        return true;
                                    }),
                     faults.end());
        if (faults.size() == before)
            faults << QStringLiteral("the known fault \"%1\" no longer shows: remove it from the list").arg(k.fault);
    }
    // One line a fault: QtTest cuts long failure messages.
    for (const QString& fault : faults)
        qWarning().noquote() << QStringLiteral("[%1] %2").arg(language, fault);
    QVERIFY2(faults.isEmpty(),
             qPrintable(QStringLiteral("%1 faults in %2, language %3").arg(faults.size()).arg(screen, language)));
}

int main(int argc, char** argv)
{
    XDesktop desktop;
    const QByteArray size = qgetenv("VANTREL_LAYOUT_DESKTOP");
    if (!size.isEmpty()) {
        const QList<QByteArray> sides = size.split('x');
        const QSize screen(sides.value(0).toInt(), sides.value(1).toInt());
        QString error;
        if (screen.isEmpty() || !desktop.start({screen, XDesktop::debianConfig()}, &error)) {
            std::fprintf(stderr, "No X desktop of %s for the test: %s\n", size.constData(), qPrintable(error));
            return 1;
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    int status;
    {
        QApplication application(argc, argv);
        // As QTEST_MAIN has it: the type's size does not follow the screen.
        application.setAttribute(Qt::AA_Use96Dpi, true);
        TestLayout test;
        QTEST_SET_MAIN_SOURCE_PATH
        status = QTest::qExec(&test, argc, argv);
    }
    desktop.stop();
    return status;
}

#include "test_layout.moc"
