#ifndef VIEWTESTUTIL_H
#define VIEWTESTUTIL_H

#include "core/globalvar.h"
#include "core/startup.h"
#include "ui/mainwindow.h"

#include "mainwindowprobe.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

// Shared by the data, state and rate view tests: the display tables and the
// English style sheet as start-up installs them, and lookups by object name.
namespace ViewTest {

inline void startUp()
{
    MainWindowProbe::Info_init();
    // The window's own start-up fills these (initDescInfo), with these texts.
    TimeInfo[0] = QStringLiteral("Battery Discharge Time");
    TimeInfo[1] = QStringLiteral("Shutdown OS Countdown");
    TimeInfo[2] = QStringLiteral("Battery Remaining Time");
    qApp->setStyleSheet(installLanguage(QStringLiteral("en")));
}

inline void resetRecords()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QMetaObject::connectSlotsByName")));
    UI_SinglePhTemp = SinglePhase_Temp();
    UI_ThreePhTemp = ThreePhase_Temp();
    DeskAlarm.dischargeTime = QTime(0, 0, 0);
    DeskAlarm.shutdownCountdown = QTime(0, 0, 0);
}

template <typename T> T* child(QWidget* view, const QString& name)
{
    T* w = view->findChild<T*>(name);
    if (!w)
        qFatal("no child %s", qPrintable(name));
    return w;
}

inline QString edit(QWidget* view, const QString& name)
{
    return child<QLineEdit>(view, name)->text();
}

inline QString label(QWidget* view, const QString& name)
{
    return child<QLabel>(view, name)->text();
}

// The resource path a lamp shows.
inline QString lamp(QWidget* view, const QString& name)
{
    return child<QLabel>(view, name)->property("lamp").toString();
}

// Every text and lamp a view shows, by object name, in the order of its
// children: two views that show the same read the same.
inline QStringList shownTexts(QWidget* view)
{
    QStringList shown;
    for (const QLineEdit* e : view->findChildren<QLineEdit*>())
        shown << e->objectName() + QLatin1Char('=') + e->text();
    for (const QLabel* l : view->findChildren<QLabel*>())
        shown << l->objectName() + QLatin1Char('=') + l->text() + QLatin1Char(' ') + l->property("lamp").toString();
    return shown;
}

inline bool isKnown(int comState)
{
    return comState >= 0 && comState <= 4;
}

} // namespace ViewTest

#endif // VIEWTESTUTIL_H
