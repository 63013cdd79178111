// Preloaded into the program by "bench_program shown curve": a few seconds
// after start it turns every view tab widget of the window to the tab that
// $VANTREL_BENCH_TAB names (1: Curve View), so that the benchmark measures
// the window with that view on screen. Nothing else is changed.
#include <QApplication>
#include <QTabWidget>
#include <QTimer>

namespace {
void pickTab()
{
    const int tab = qEnvironmentVariableIntValue("VANTREL_BENCH_TAB");
    QTimer::singleShot(3000, qApp, [tab] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            for (auto* tabs : top->findChildren<QTabWidget*>())
                tabs->setCurrentIndex(tab);
        }
    });
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(pickTab)
