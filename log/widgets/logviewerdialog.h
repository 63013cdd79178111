#ifndef LOGVIEWERDIALOG_H
#define LOGVIEWERDIALOG_H

// The frame of the four history viewers of the Log File dialog: a date
// chooses the file of a day or a month, its rows are shown newest first in a
// TableWidget, a timer keeps them current, and the buttons export, print and
// delete old files by age. The viewers themselves are thin classes with
// their form and by-name slots; they differ only in their row of the
// constants table (log/logviews.h).
//
// A file is read in slices: the first page shows as soon as its rows are
// there and the rest follows between events, so a full day at 1 s (86,400
// rows) never holds the window. A refresh first asks whether the file
// changed at all, and then reads only the rows added since. Every date
// change stops the reading under way: the rows shown are always those of
// the date in the editor. A damaged file shows every row that can be read
// and says that it is damaged.

#include "log/logviews.h"

#include <QDate>
#include <QDialog>

class QAbstractButton;
class QDateTimeEdit;
class QLabel;
class QTimer;
class TableWidget;

class LogViewerDialog : public QDialog
{
    Q_OBJECT

public:
    ~LogViewerDialog() override;

    LogView::Kind kind() const { return viewKind; }
    // Whether rows of the file are still being read.
    bool loading() const { return reader.active(); }
    // Reads what is left of the file now.
    void finishLoading();
    // How many times a file was opened for reading since construction.
    int fileReads() const { return reads; }
    int refreshInterval() const;
    bool refreshing() const;
    // Whether the file shown was found damaged.
    bool showsDamage() const;

signals:
    void closeLog();

protected:
    LogViewerDialog(LogView::Kind kind, QWidget* parent);

    struct Parts
    {
        QDateTimeEdit* date = nullptr;
        TableWidget* table = nullptr;
        QAbstractButton* clear = nullptr;
        QAbstractButton* print = nullptr;
        QAbstractButton* save = nullptr;
        QAbstractButton* ok = nullptr;
        QLabel* damaged = nullptr;
    };
    // The construction after the form: buttons, headers, timer, today.
    void start(const Parts& parts);

    void setupContents();
    void dateChanged(const QDate& date);
    void load(const QString& dateText);
    void showNothing();
    void refresh();
    void saveAs();
    void print();
    void clear();
    void PrintHtml(const QString& html);
    // The refresh timer; the thin class connects it to its refresh slot.
    QTimer* timer() const { return refreshTimer; }

private:
    QString text(const char* source) const;
    void setButtons(bool on);
    void readSlice();
    void stopLoading();
    // What a reading found: a damaged file is said so; rows not all read are
    // read again at the next refresh.
    void note(const LogView::Reader& read);
    void setDamaged(bool on);
    void restartTimer();
    // Reads only what was added to the file shown; false when the rows
    // shown must be read again in full.
    bool readAdded(const LogView::Stamp& now);

    LogView::Kind viewKind;
    Parts ui;
    QTimer* refreshTimer;
    QTimer* sliceTimer;
    LogView::Reader reader;
    // The file shown and what it looked like when last read.
    QString shownFile;
    LogView::Stamp shownStamp;
    qint64 lastRowId = 0;
    int reads = 0;
};

#endif // LOGVIEWERDIALOG_H
