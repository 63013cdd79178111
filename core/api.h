#ifndef API_H
#define API_H

#include "core/StructOrClassDefine.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Runs the OS shutdown command ("shutdown -h now", found on PATH, no shell)
// and waits a few seconds at most for it, so that the link thread that calls
// it is not held up. Returns 1 when it ran and exited with status 0, else 0
// with `failure` (when given) saying why, followed by the command's output.
int ShutDownSystem_API(QString* failure = nullptr);
// Folders searched for the shutdown command when PATH has none (by default
// /usr/sbin and /sbin). Tests set them to the stand-in's folder alone.
void setShutdownFallbackDirs(const QStringList& dirs);

// 1 when `code` is selected by an e-mail or SMS event mask, else 0. Codes
// from 64 up are always selected; bit k of the mask selects both codes of
// status value k of the current monitor mode's UPS family.
int sEvent_Judge(int mask, int code);

// An e-mail or SMS event mask of monitor mode `fromMode` as the mask of
// `toMode` that selects the same kinds of event: a mask keeps its bit
// positions per family, and bit 7 of a single-phase mask (utility failure)
// is bit 19 of a three-phase one. Within one family the mask is returned as
// it is. A choice that has no counterpart in the other family is left out,
// as the masks' default selects nothing; so are bits no row of `fromMode`
// has. Modes of no family give the mask unchanged.
int carryEventMask(int mask, int fromMode, int toMode);
// Both modes are of the same UPS family (or neither is of one).
bool sameUpsFamily(int modeA, int modeB);

QByteArray qstringToByte(const QString& text);
QString byteToQString(const QByteArray& bytes);

// The reversible scrambling of the stored SMTP password: direction 0
// scrambles, any other value unscrambles. The output has the input's length
// and its characters in reverse order, each combined with a mask that depends
// on its position only. ASCII stays ASCII; a text with other characters gets
// a scrambled form that holds non-ASCII characters, which no ASCII password
// can take.
QString getXorEncryptDecrypt(const QString& text, int direction);

// Back to the initial desk-alarm state; destroys the pop-up if one is open.
void resetPopup();

// Appends a UPS control command to DevControl for the link thread, which
// sends one pending command per tick in place of its poll. Every producer
// (desk-alarm countdowns, schedule step, control dialog) queues through here.
void queueControlCommand(const _DEVCONTROL& command);
// Takes every command still waiting: those of a UPS that is no longer watched.
QList<_DEVCONTROL> takeControlCommands();
// The event a sent command raises (64-69); -1 for an unknown command.
int controlEventCode(int cmd);

// The four event queues by their consumer.
enum class EventQueue
{
    Log,  // AlarmInfoDbSaveQueue, the logging thread
    Mail, // AlarmInfoMailQueue, the e-mail thread
    Sms,  // sms.alarmQueue, the modem thread
    Desk, // AlarmInfoDeskShowQueue, the main window
};

// A consumer that sleeps until it has work says here how to wake it; every
// producer of the queue calls the waker after it appended, outside the
// queue's lock. The waker runs on the producer's thread: it must only post
// (a queued invocation into the consumer's thread) and never append to a
// queue itself. Setting another waker, or none, waits for a call that is
// under way, so once it returns the old waker is never called again.
void setQueueWaker(EventQueue queue, std::function<void()> waker);
// Calls the waker of `queue`, if one is set: for a producer that appends by
// hand, or for whoever changed something its consumer has to look at again.
void wakeQueueConsumer(EventQueue queue);

// Appends a notice (kind 1, flag -1, now) to the log, mail and SMS queues;
// notices are never shown as desk alarms.
void InsertIdToQueue(int code);

// Appends a batch of events to the log, mail and SMS queues and, with
// `deskToo`, to the desk-alarm queue, in that order, one lock at a time;
// then wakes the consumers of those queues.
void enqueueEvents(const QList<AlarmInfo>& batch, bool deskToo);

// The test-send requests of the e-mail and SMS pages; nothing happens while
// the notification is switched off.
void sSend_Test_Email(const QString& address);
void sSend_Test_SMS(const QString& number);

#endif // API_H
