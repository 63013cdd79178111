/*
 * Builds the tabs of the log dialog once, in the constructor, for the monitor mode read at that
 * moment. A single-phase or three-phase mode decides which readings page is made; the other pages
 * are common to both. Each page reports its close button through closeLog, which closes the whole
 * dialog and not just the tab.
 */
#include "log/widgets/dasdialog.h"

#include "core/globalvar.h"
#include "log/widgets/qdebugform.h"
#include "log/widgets/sphanalogdialog.h"
#include "log/widgets/spheventdialog.h"
#include "log/widgets/sphsmsdialog.h"
#include "log/widgets/tphanalogdialog.h"
#include "ui/base/pageescape.h"
#include "ui_dasdialog.h"

#include <QReadLocker>

DASDialog::DASDialog(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::DASDialog>())
{
    ui->setupUi(this);
    int mode = 0;
    {
        // The mode is copied inside this block so that the lock is released before the pages are
        // built, since their constructors already read log files.
        QReadLocker locker(&Com_Set.lock);
        mode = Com_Set.DeviceComMode;
    }
    QWidget* dataPage = nullptr;
    if (isSinglePhaseMode(mode)) {
        eventPage = new SpheventDialog(this);
        dataPage = singlePhasePage = new SphAnalogDialog(this);
    } else if (isThreePhaseMode(mode)) {
        eventPage = new SpheventDialog(this);
        dataPage = threePhasePage = new TphAnalogDialog(this);
    } else {
        // No UPS to log: the form's empty tabs stay.
        return;
    }
    smsPage = new SPhSMSDialog(this);
    debugPage = new QDebugForm(this);
    connect(eventPage, &LogViewerDialog::closeLog, this, &DASDialog::handleCloseDAS, Qt::DirectConnection);
    // dataPage is a plain QWidget pointer that serves both families; the cast holds only while
    // both readings pages derive from LogViewerDialog.
    connect(static_cast<LogViewerDialog*>(dataPage), &LogViewerDialog::closeLog, this, &DASDialog::handleCloseDAS,
            Qt::DirectConnection);
    connect(smsPage, &LogViewerDialog::closeLog, this, &DASDialog::handleCloseDAS, Qt::DirectConnection);
    connect(debugPage, &QDebugForm::closeLog, this, &DASDialog::handleCloseDAS, Qt::DirectConnection);

    // clear() takes the form's own tabs out without deleting their widgets. The indexes below then
    // fix the tab order, and the tab widget becomes the parent of each page.
    ui->DAStabWidget->clear();
    ui->DAStabWidget->insertTab(0, eventPage, tr("Event Log"));
    ui->DAStabWidget->insertTab(1, dataPage, tr("Data Log"));
    ui->DAStabWidget->insertTab(2, smsPage, tr("SMS Log"));
    ui->DAStabWidget->insertTab(3, debugPage, tr("Debug Log"));
    ui->DAStabWidget->setCurrentIndex(0);
    new PageEscape(this, {eventPage, dataPage, smsPage});
}

DASDialog::~DASDialog()
{
    // This runs while the form still exists: a deleted page leaves its parent, so the parent does
    // not delete it again. Pages that were not built for the mode are null, and deleting null does
    // nothing.
    delete eventPage;
    delete singlePhasePage;
    delete threePhasePage;
    delete smsPage;
    delete debugPage;
}

void DASDialog::handleCloseDAS()
{
    close();
}
