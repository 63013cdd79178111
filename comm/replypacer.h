#ifndef REPLYPACER_H
#define REPLYPACER_H

// How the link waits for a reply on the serial line: a reply of the length
// its layout gives, judged whole, with as few wakes of the link thread as
// the line allows.
//
// A reply is read in at most ReplyChecks checks, within the time that checks
// ReplyCheckMs apart take (550 ms); never more than ReplyLimit bytes are
// taken as one reply. Once the expected count is in, the line must stay
// quiet ReplyQuietMs (three character times at 2400 baud 8N1, 4.17 ms each)
// for the reply to be whole: a byte more in that time makes it a longer
// reply. The count seen at one look says nothing of when its last byte came,
// so the line is looked at once more at the end of the quiet time; only a
// count that held over it is a whole reply. A reply that has begun is looked
// at again once its rest can have crossed the line, with one wake instead of
// one for every piece of it.
//
// A UPS answers each command about as fast as it did the last time. Once a
// reply of a length has been followed as it came, the next ones of that
// length are not waited for byte by byte: the thread sleeps until the reply
// should be in, with time to spare for a UPS a little slower than before
// (ReplyMarginMs, and an eighth of the time the reply took), and looks (then
// once more at the end of the quiet time). A reply not in at that look is
// followed as it comes and its timing learnt anew; so is one in every
// ReplyLooksBeforeFollow, so that a UPS that got faster is seen to.

#include "comm/linktransport.h"

#include <QByteArray>

#include <array>

class ReplyPacer
{
public:
    static constexpr int ReplyChecks = 12;
    static constexpr int ReplyCheckMs = 50;
    static constexpr int ReplyLimit = 512;
    static constexpr int ReplyQuietMs = 12;
    static constexpr int ReplyMarginMs = 12;
    static constexpr int ReplyLooksBeforeFollow = 64;

    // What was learnt of the replies of one length.
    struct Timing
    {
        qint64 wholeMs = -1; // how long after the command the reply was all in; -1 not known
        int looks = 0;       // replies judged on one look since it was learnt
    };

    // Reads the reply to the command just written to `line` into `reply`: the
    // bytes taken (whatever their count: the caller judges the length), or
    // nothing when fewer than `length` came in time. What came of a reply
    // that was not taken is thrown away.
    void read(SerialLine& line, int length, QByteArray* reply);

    // Another port may have another UPS behind it.
    void forget() { learnt = {}; }

    Timing timing(int length) const;
    // When a reply of a length learnt as `t` is looked at, in ms after the command.
    static qint64 lookMs(const Timing& t) { return t.wholeMs + t.wholeMs / 8 + ReplyMarginMs; }
    // The time `bytes` characters take on the line, rounded up to whole ms.
    static qint64 lineMs(qint64 bytes);

private:
    // What is known of the replies of one length, or of none (-1).
    struct Learnt
    {
        int length = -1;
        Timing timing;
    };
    // The link asks for six lengths at most; a table a look costs nothing to search.
    static constexpr int Lengths = 8;
    Timing& timingFor(int length);

    std::array<Learnt, Lengths> learnt{};
};

#endif // REPLYPACER_H
