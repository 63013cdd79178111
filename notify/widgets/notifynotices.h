#ifndef NOTIFYNOTICES_H
#define NOTIFYNOTICES_H

// Puts what the notification threads report (notify/notifyoutcome.h) on
// the screen: the answer to a test mail or test SMS, and the first mail of a
// run held back because its login would have gone out unencrypted. Each
// comes in a box that does not wait for the user, through ui/base/messagebox.h.
// The answer to a test goes over the dialog that asked for it, modal to it,
// while that dialog is open; every box goes over a modal dialog open at the
// time, so that none is hidden behind one.

class QWidget;

namespace NotifyNotices {

// Connects once; later calls do nothing. GUI thread only.
void install();

// The test mail or test SMS now asked for by `asker` (a page of the settings
// dialog) is answered over `asker`'s window. Installs too.
void testMailAskedBy(QWidget* asker);
void testSmsAskedBy(QWidget* asker);

} // namespace NotifyNotices

#endif // NOTIFYNOTICES_H
