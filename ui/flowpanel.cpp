/*
 * Builds the picture, block and caption labels on both data views and keeps them in step with the
 * UPS. A refresh turns the family's snapshot (UI_SinglePhTemp or UI_ThreePhTemp) into a flow
 * description, styles the blocks from it, hands the picture file to changePicture and, when
 * captions are wanted, the two cell labels to showCells. The shared state is flowMovie: another
 * file means deleting it, building a new one and attaching that with FlowMovie::show before it
 * starts. After that, seen decides whether it runs or waits paused.
 */
#include "ui/flowpanel.h"

#include "core/flowpicture.h"
#include "core/globalvar.h"
#include "ui/flowmovie.h"

#include <QLabel>
#include <QMovie>
#include <QReadLocker>
#include <QWidget>

namespace {
// The flow pictures and the blocks laid over them.
const QString& SingleInitGif = FlowPicture::SingleInit;

// The name is a path below :/image/ without its ending: "batt/gray" gives :/image/batt/gray.png.
// As a border image it stretches to the label's rectangle instead of tiling.
QString blockStyle(const QString& picture)
{
    // The label alone (".QLabel"): without a selector the picture became the
    // background of the label's tool tips too.
    return QStringLiteral(".QLabel { border-image: url(:/image/%1.png) }").arg(picture);
}

QString blockStyle(const char* picture)
{
    return blockStyle(QLatin1String(picture));
}

// A style sheet or a text set again re-polishes or re-lays out the label
// every second; only a change is passed on.
void setStyleOnChange(QLabel* label, const QString& style)
{
    if (label->styleSheet() != style)
        label->setStyleSheet(style);
}

// QLabel::text() returns the source with its markup, so rich text from cellCaption compares
// correctly too.
void setTextOnChange(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

void setGeometryOnChange(QLabel* label, const QRect& rect)
{
    if (label->geometry() != rect)
        label->setGeometry(rect);
}

// Only the number is coloured: a caption "Cells" with 12 reads "Cells: 12" with the 12 in blue.
// The span makes QLabel treat the whole string as rich text.
QString cellCaption(const QString& caption, int number)
{
    return caption + QStringLiteral(": ") + QStringLiteral("<span style=\"color:#006699;\">") +
           QString::number(number) + QStringLiteral("</span></color>");
}

// The parent view owns the label, and `rect` is in that view's coordinates.
QLabel* flowLabel(QWidget* parent, const char* name, const QRect& rect)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(rect);
    return label;
}

QLabel* blockLabel(QWidget* parent, const char* name, const QRect& rect, const char* picture)
{
    QLabel* label = flowLabel(parent, name, rect);
    label->setText(QString());
    label->setStyleSheet(blockStyle(picture));
    return label;
}

// Starts hidden with the bare caption; a refresh whose flow has captions shows it, and showCells
// adds the number.
QLabel* cellLabel(QWidget* parent, const char* name, const QRect& rect, const QString& text)
{
    QLabel* label = flowLabel(parent, name, rect);
    label->setText(text);
    label->setProperty("main", true);
    label->hide();
    return label;
}

// The first frame stands still.
void showFirstFrame(QMovie* movie)
{
    movie->start();
    movie->stop();
}

// On backup the battery block keeps its 60 x 70 size but sits 3 pixels further right and 20
// higher.
const QRect SingleBatteryOnline(239, 110, 60, 70);
const QRect SingleBatteryBackup(242, 90, 60, 70);
} // namespace

FlowPanel::FlowPanel(QWidget* window, QWidget* singleDataView, QWidget* threeDataView) : window(window)
{
    // The picture label comes first on each view: later siblings stack above earlier ones, and the
    // blocks have to lie on top of the picture they overlap.
    singleFlowLabel = flowLabel(singleDataView, "singleFlowLabel", QRect(150, 10, 350, 137));
    flowMovie = new QMovie(SingleInitGif);
    FlowMovie::show(singleFlowLabel, flowMovie);
    showFirstFrame(flowMovie);
    const QString cellCount = batt_info.value(0);
    const QString cellGroup = batt_info.value(1);
    singleCellCountLabel = cellLabel(singleDataView, "singleCellCountLabel", QRect(310, 160, 180, 20), cellCount);
    singleCellGroupLabel = cellLabel(singleDataView, "singleCellGroupLabel", QRect(310, 135, 180, 20), cellGroup);
    singleBatteryLabel = blockLabel(singleDataView, "singleBatteryLabel", SingleBatteryOnline, "batt/gray");
    singleBatteryLabel->show();

    threeFlowLabel = flowLabel(threeDataView, "threeFlowLabel", QRect(160, 70, 350, 137));
    FlowMovie::show(threeFlowLabel, flowMovie);
    showFirstFrame(flowMovie);
    bypassLabel = blockLabel(threeDataView, "bypassLabel", QRect(293, 68, 80, 42), "by/gray");
    rectifierLabel = blockLabel(threeDataView, "rectifierLabel", QRect(240, 117, 80, 42), "rec/gray");
    inverterLabel = blockLabel(threeDataView, "inverterLabel", QRect(354, 117, 80, 42), "inv/gray");
    threeBatteryLabel = blockLabel(threeDataView, "threeBatteryLabel", QRect(249, 170, 60, 70), "batt/gray");
    threeBatteryLabel->show();
    threeCellCountLabel = cellLabel(threeDataView, "threeCellCountLabel", QRect(320, 220, 180, 20), cellCount);
    threeCellGroupLabel = cellLabel(threeDataView, "threeCellGroupLabel", QRect(320, 195, 180, 20), cellGroup);
}

// The labels belong to their views; the movie has no parent, so it is the one object to delete
// here.
FlowPanel::~FlowPanel()
{
    delete flowMovie;
}

bool FlowPanel::showFirstPicture(int mode)
{
    // Read before the movie is replaced, since the return value tells whether another picture was
    // showing.
    const bool other = flowMovie->fileName() != SingleInitGif;
    if (other) {
        delete flowMovie;
        flowMovie = new QMovie(SingleInitGif);
        singleBatteryLabel->setStyleSheet(blockStyle("batt/gray"));
        singleBatteryLabel->setGeometry(SingleBatteryOnline);
    }
    if (isSinglePhaseMode(mode))
        FlowMovie::show(singleFlowLabel, flowMovie);
    else if (isThreePhaseMode(mode))
        FlowMovie::show(threeFlowLabel, flowMovie);
    showFirstFrame(flowMovie);
    return other;
}

bool FlowPanel::seen() const
{
    // The picture lies on a data view: another tab in front hides it too.
    const bool onScreen = (singleFlowLabel->movie() == flowMovie && singleFlowLabel->isVisible()) ||
                          (threeFlowLabel->movie() == flowMovie && threeFlowLabel->isVisible());
    // Qt still counts a minimised window as visible, hence the separate test.
    return window->isVisible() && !window->isMinimized() && onScreen;
}

void FlowPanel::followVisibility()
{
    // A stopped first frame stays stopped; only a running picture pauses.
    if (flowMovie->state() == QMovie::Running && !seen())
        flowMovie->setPaused(true);
    else if (flowMovie->state() == QMovie::Paused && seen())
        flowMovie->setPaused(false);
}

// Refreshes call this repeatedly with the same file; returning early then lets the animation go on
// instead of jumping back to its first frame.
void FlowPanel::changePicture(const QString& file, QLabel* label)
{
    if (flowMovie->fileName() == file)
        return;
    delete flowMovie;
    flowMovie = new QMovie(file);
    // Every frame decoded once: the picture loops all day.
    flowMovie->setCacheMode(QMovie::CacheAll);
    FlowMovie::show(label, flowMovie);
    flowMovie->start();
    // Paused after the start, not left unstarted: followVisibility resumes only a paused movie, so
    // one never started would stand still when the view appears.
    if (!seen())
        flowMovie->setPaused(true);
}

void FlowPanel::refreshSinglePhase()
{
    const SinglePhaseFlow flow = singlePhaseFlow(UI_SinglePhTemp);
    setGeometryOnChange(singleBatteryLabel, flow.backupLayout ? SingleBatteryBackup : SingleBatteryOnline);
    changePicture(flow.picture, singleFlowLabel);
    if (flow.captions) {
        singleCellCountLabel->show();
        singleCellGroupLabel->show();
        showCells(singleCellCountLabel, singleCellGroupLabel, singleCellsShown);
    } else {
        singleCellCountLabel->hide();
        singleCellGroupLabel->hide();
    }
    setStyleOnChange(singleBatteryLabel, blockStyle(flow.battery));
}

// An empty picture name leaves the current movie in place while the four blocks still follow the
// snapshot.
void FlowPanel::refreshThreePhase()
{
    const ThreePhaseFlow flow = threePhaseFlow(UI_ThreePhTemp);
    setStyleOnChange(inverterLabel, blockStyle(flow.inverter));
    setStyleOnChange(rectifierLabel, blockStyle(flow.rectifier));
    setStyleOnChange(bypassLabel, blockStyle(flow.bypass));
    setStyleOnChange(threeBatteryLabel, blockStyle(flow.battery));
    if (!flow.picture.isEmpty())
        changePicture(flow.picture, threeFlowLabel);
    if (!flow.captions) {
        threeCellCountLabel->hide();
        threeCellGroupLabel->hide();
        return;
    }
    threeCellCountLabel->show();
    threeCellGroupLabel->show();
    showCells(threeCellCountLabel, threeCellGroupLabel, threeCellsShown);
}

// `shown` is the caller's record for its own pair of labels, so each family notices its changes
// independently of the other.
void FlowPanel::showCells(QLabel* countLabel, QLabel* groupLabel, Cells& shown)
{
    Cells now;
    {
        QReadLocker locker(&BatManagelock);
        // Captions and numbers are copied together under the lock, and the labels are set after
        // its release, so no layout work holds up a writer.
        now = {batt_info.value(0), batt_info.value(1), BatManage.CellCount, BatManage.CellGroup};
    }
    // The captions are rich text, built anew only when a number changes.
    if (now == shown)
        return;
    shown = now;
    setTextOnChange(countLabel, cellCaption(now.countCaption, now.count));
    setTextOnChange(groupLabel, cellCaption(now.groupCaption, now.group));
}
