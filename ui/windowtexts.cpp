/*
 * Translates the main window's fixed texts in one pass, into arrays the caller owns and into the
 * global TimeInfo. Entry i of keys and captions belongs to the same button.
 */
#include "ui/windowtexts.h"

#include "core/displaytexts.h"
#include "core/globalvar.h"
#include "ui/maintoolbar.h"

void WindowTexts::fill(QString* keys, QString* captions, QString* stateTexts)
{
    constexpr int ToolButtonCount = MainToolbar::ButtonCount;
    // Must keep the order of MainToolbar's keys; with more buttons than texts the extra captions
    // would be empty.
    const QString texts[ToolButtonCount] = {tr("Settings"),   tr("Schedule"), tr("Log File"),
                                            tr("Close File"), tr("Control"),  tr("About")};
    for (int i = 0; i < ToolButtonCount; ++i) {
        keys[i] = MainToolbar::buttonKey(i);
        captions[i] = texts[i];
    }
    stateTexts[0] = tr("<font color=red>No Communication</font>");
    stateTexts[1] = tr("<font color=yellow>Connecting</font>");
    stateTexts[2] = tr("Successful Communication");
    stateTexts[3] = tr("<font color=red>Communication Failure</font>");
    stateTexts[4] = tr("<font color=red>Open Failed</font>");
    for (int i = 0; i < 3; ++i)
        TimeInfo[i] = DisplayTexts::translate(DisplayTexts::TimeCaptions[i]);
}
