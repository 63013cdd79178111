#ifndef FLOWPANEL_H
#define FLOWPANEL_H

// The UPS flow picture on each family's data view: the animated power paths,
// the blocks laid over them and the battery's cell captions, set from the
// GUI snapshot. Both families share the one animated picture; it runs only
// while it can be seen.

#include <QRect>
#include <QString>

class QLabel;
class QMovie;
class QWidget;

class FlowPanel
{
public:
    // The picture's widgets on the two data views; `window` is the one whose
    // showing lets the picture run.
    FlowPanel(QWidget* window, QWidget* singleDataView, QWidget* threeDataView);
    ~FlowPanel();
    FlowPanel(const FlowPanel&) = delete;
    FlowPanel& operator=(const FlowPanel&) = delete;

    // The first frame of the no-data picture, standing still, on the data
    // view of `mode`'s family; true when another picture was shown (the
    // single-phase battery block is then gray again too).
    bool showFirstPicture(int mode);
    // The picture and blocks from the snapshot of the family.
    void refreshSinglePhase();
    void refreshThreePhase();
    // A paused picture runs again when it can be seen, and pauses when it
    // cannot (also when another tab comes to the front).
    void followVisibility();
    QMovie* movie() const { return flowMovie; }

private:
    // The picture is to be seen: the window is shown and not minimised,
    // and the data view that holds the picture is the tab in front.
    bool seen() const;
    // The picture to `file` on `label`, unless it shows that file now.
    void changePicture(const QString& file, QLabel* label);
    // The battery's cell captions and numbers the labels were last set from.
    struct Cells
    {
        QString countCaption;
        QString groupCaption;
        int count = -1;
        int group = -1;
        bool operator==(const Cells& other) const
        {
            return count == other.count && group == other.group && countCaption == other.countCaption &&
                   groupCaption == other.groupCaption;
        }
    };
    // The cell captions on `countLabel` and `groupLabel` from the battery
    // settings, unless they show those now.
    void showCells(QLabel* countLabel, QLabel* groupLabel, Cells& shown);

    QWidget* window;
    QLabel* singleCellCountLabel = nullptr;
    QLabel* singleCellGroupLabel = nullptr;
    QLabel* threeCellCountLabel = nullptr;
    QLabel* threeCellGroupLabel = nullptr;
    QLabel* singleBatteryLabel = nullptr;
    QLabel* singleFlowLabel = nullptr;
    QLabel* threeFlowLabel = nullptr;
    QLabel* rectifierLabel = nullptr;
    QLabel* inverterLabel = nullptr;
    QLabel* bypassLabel = nullptr;
    QLabel* threeBatteryLabel = nullptr;
    Cells singleCellsShown;
    Cells threeCellsShown;
    // No parent: replaced whenever the picture changes.
    QMovie* flowMovie = nullptr;
};

#endif // FLOWPANEL_H
