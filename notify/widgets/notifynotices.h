#ifndef NOTIFYNOTICES_H
#define NOTIFYNOTICES_H

// Puts what the notification threads report (notify/notifyoutcome.h) on
// the screen: the answer to a test mail or test SMS, and the first mail of a
// run held back because its login would have gone out unencrypted. Each
// comes in a box that does not wait for the user, through ui/base/messagebox.h,
// whether or not the settings dialog that asked is still open.

namespace NotifyNotices {

// Connects once; later calls do nothing. GUI thread only.
void install();

} // namespace NotifyNotices

#endif // NOTIFYNOTICES_H
