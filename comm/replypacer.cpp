#include "comm/replypacer.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>

void ReplyPacer::read(SerialLine& line, int n, QByteArray* reply)
{
    reply->resize(0);
    if (!line.isOpen())
        return;
    QElapsedTimer sent;
    sent.start();
    const QDeadlineTimer deadline((ReplyChecks - 1) * ReplyCheckMs);
    Timing& timing = timingFor(n);
    // True when the count was in at the look the learnt pace chose: the
    // reply kept that pace, and there is nothing new to learn from it.
    bool atPace = false;
    if (timing.wholeMs >= 0 && timing.looks < ReplyLooksBeforeFollow) {
        // Followed as it comes, a reply costs a wake when it begins, one
        // when its rest is in and the quiet look; a UPS that keeps its
        // pace needs a look when the reply should be in, and the quiet
        // look after it.
        ++timing.looks;
        line.pause(int(qMin(lookMs(timing), deadline.remainingTime())));
        atPace = line.bytesAvailable() >= n;
    }
    // When the reply will have been all in, judged from the moment its
    // first bytes were seen: at once if they came together, after the
    // rest's line time if they trickle in.
    qint64 wholeMs = -1;
    bool paused = false;
    for (int check = 1; check <= ReplyChecks && line.isOpen(); ++check) {
        qint64 seen = line.bytesAvailable();
        if (seen > 0 && wholeMs < 0 && !atPace)
            wholeMs = sent.elapsed() + lineMs(qMax<qint64>(0, n - seen));
        if (seen == n) {
            // A reply is judged on all of it: its last byte may have come
            // just before this look and a byte more be on its way, however
            // late the look. What is in at the end of the quiet time is
            // the reply, a longer one to be refused if more came.
            line.pause(ReplyQuietMs);
            seen = line.bytesAvailable();
        }
        if (seen >= n) {
            line.read(ReplyLimit, reply);
            if (reply->size() == n && wholeMs >= 0) {
                // Followed as it came: the pace to expect from now on.
                timing.wholeMs = wholeMs;
                timing.looks = 0;
            }
            return;
        }
        const qint64 left = deadline.remainingTime();
        if (check == ReplyChecks || left <= 0)
            break;
        if (seen == 0) {
            line.waitForBytes(1, int(left));
        } else if (!paused) {
            // The reply has begun. At 2400 baud its rest takes a few
            // milliseconds a byte: waking for each piece of it as it comes
            // is what made the link thread the busiest of the program.
            // Its rest is waited out in one.
            line.pause(int(qMin(lineMs(n - seen), left)));
            paused = true;
        } else {
            // Not at line speed after all (the UPS paused mid-reply):
            // wait for the count as it comes.
            line.waitForBytes(n, int(left));
        }
    }
    if (line.isOpen()) {
        line.read(ReplyLimit, reply);
        reply->resize(0);
    }
}

ReplyPacer::Timing ReplyPacer::timing(int length) const
{
    for (const Learnt& l : learnt)
        if (l.length == length)
            return l.timing;
    return Timing();
}

ReplyPacer::Timing& ReplyPacer::timingFor(int length)
{
    for (Learnt& l : learnt)
        if (l.length == length || l.length < 0) {
            l.length = length;
            return l.timing;
        }
    // More lengths than the link asks for: the last place is taken anew.
    learnt.back() = Learnt{length, Timing()};
    return learnt.back().timing;
}

qint64 ReplyPacer::lineMs(qint64 bytes)
{
    return (bytes * SerialLine::ByteMicros + 999) / 1000;
}
