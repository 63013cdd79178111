#ifndef MAINTOOLBAR_H
#define MAINTOOLBAR_H

// The main window's toolbar: six picture buttons with a caption under each,
// the picture following the pointer and the left mouse button. A click is
// the window's: it connects each button's clicked() itself.

#include <QObject>
#include <QString>

class QLabel;
class QWidget;
class RToolButton;

class MainToolbar : public QObject
{
    Q_OBJECT

public:
    // Picture of a toolbar button: 1.png, 2.png, 3.png.
    enum EButtonMouseState
    {
        ButtonNormal = 0,
        ButtonHover = 1,
        ButtonPressed = 2
    };

    static constexpr int ButtonCount = 6;
    // The picture key of button `index` (its pictures are
    // ":/image/<key>/1.png" ...), in the toolbar's order; empty for no button.
    static QString buttonKey(int index);

    // Room between two captions, and the leftmost a caption may start
    // (right of the logo).
    static constexpr int CaptionGap = 8;
    static constexpr int LeftEdge = 84;

    // Where the buttons and their captions stand: the first button's and
    // the first caption's place and size, and the step from one caption to
    // the next, which the buttons follow.
    struct Layout
    {
        int btnX, btnY, btnWidth, btnHeight;
        int labelX, labelY, labelWidth, labelHeight, labelStep;
    };

    // The buttons on `window`, by picture key and caption (ButtonCount of
    // each, kept by the window).
    MainToolbar(QWidget* window, const QString* keys, const QString* texts, const Layout& layout);

    RToolButton* button(int index) const;

    static void setButtonIcon(const QString& key, RToolButton* button, EButtonMouseState state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QString* keys;
    RToolButton* toolButtons[ButtonCount] = {};
    QLabel* toolCaptions[ButtonCount] = {};
};

#endif // MAINTOOLBAR_H
