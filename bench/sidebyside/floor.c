/* bench_floor: the least a UPS monitor must do, as a yardstick for the
 * side-by-side benchmark. It asks a single-phase UPS for its status ("Q1")
 * every 2 s, parses the reply, and every 30 s appends one readings row to an
 * SQLite file with the settings the program's logging thread runs with: the
 * rollback journal (SQLite's default, journal_mode=DELETE) and
 * synchronous=FULL, one transaction a row.
 *
 *   bench_floor [--judged-whole] TERMINAL DATABASE
 *
 * No Qt, no threads, no timers but one absolute sleep a poll: a poll costs a
 * write, a poll(2), a read (one more for each piece the reply comes in) and
 * the sleep. It ends on SIGTERM or SIGINT.
 *
 * --judged-whole reads each reply as the program's link does, and so costs
 * what that rule costs a monitor with nothing else in it: the first reply is
 * followed as it comes and timed; every later one is slept for until it
 * should be in by that time (an eighth more and 12 ms to spare), read in one
 * look, and taken only when exactly its 47 bytes are there and the line then
 * stays quiet for 12 ms more (a second sleep and a second look). A reply not
 * in at the first look is followed and timed anew. Three wakes a poll.
 */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdio.h>
#include <string.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

static volatile sig_atomic_t stopRequested = 0;

static void onSignal(int sig)
{
    (void)sig;
    stopRequested = 1;
}

static int openLine(const char* path)
{
    const int fd = open(path, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct termios t;
    if (tcgetattr(fd, &t) != 0) {
        close(fd);
        return -1;
    }
    cfmakeraw(&t);
    cfsetispeed(&t, B2400);
    cfsetospeed(&t, B2400);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (tcsetattr(fd, TCSANOW, &t) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

/* Reads one reply up to its CR, at most `size` - 1 bytes, within 1 s.
 * Returns its length without the CR, or -1 when none came whole. */
static int readReply(int fd, char* reply, int size)
{
    int have = 0;
    struct timespec start, now;
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
        clock_gettime(CLOCK_MONOTONIC, &now);
        const long spent = (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
        if (spent >= 1000)
            return -1;
        struct pollfd p = {fd, POLLIN, 0};
        const int r = poll(&p, 1, (int)(1000 - spent));
        if (r < 0 && errno == EINTR)
            return -1;
        if (r <= 0)
            return -1;
        const ssize_t n = read(fd, reply + have, (size_t)(size - 1 - have));
        if (n <= 0)
            return -1;
        have += (int)n;
        char* cr = memchr(reply, '\r', (size_t)have);
        if (cr) {
            *cr = '\0';
            return (int)(cr - reply);
        }
        if (have >= size - 1)
            return -1;
    }
}

static long msSince(const struct timespec* start)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - start->tv_sec) * 1000 + (now.tv_nsec - start->tv_nsec) / 1000000;
}

static void sleepMs(long ms)
{
    struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0 && errno == EINTR && !stopRequested) {
    }
}

/* A Q1 reply is 47 bytes with its CR. */
enum { ReplyLength = 47, QuietMs = 12, MarginMs = 12 };

/* Reads one reply judged whole, as the program's link does (see the head
 * comment); `wholeMs` is the time the last reply followed as it came took,
 * -1 before the first. Returns its length without the CR, or -1. */
static int readWhole(int fd, char* reply, int size, long* wholeMs)
{
    struct timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    int have = 0;
    if (*wholeMs >= 0) {
        sleepMs(*wholeMs + *wholeMs / 8 + MarginMs);
        const ssize_t n = read(fd, reply, (size_t)(size - 1));
        have = n > 0 ? (int)n : 0;
    }
    if (have < ReplyLength) {
        /* Not in at the look (or not timed yet): followed as it comes. */
        while (have < ReplyLength && msSince(&start) < 550) {
            struct pollfd p = {fd, POLLIN, 0};
            if (poll(&p, 1, (int)(550 - msSince(&start))) <= 0)
                return -1;
            const ssize_t n = read(fd, reply + have, (size_t)(size - 1 - have));
            if (n <= 0)
                return -1;
            have += (int)n;
        }
        *wholeMs = msSince(&start);
    }
    if (have != ReplyLength)
        return -1;
    sleepMs(QuietMs);
    if (read(fd, reply + have, (size_t)(size - 1 - have)) > 0 || reply[ReplyLength - 1] != '\r')
        return -1;
    reply[ReplyLength - 1] = '\0';
    return ReplyLength - 1;
}

struct Status
{
    double inputVolt, faultVolt, outputVolt;
    int load;
    double frequency, batteryVolt, temperature;
    char bits[9];
};

/* "(230.0 230.0 230.0 020 50.0 27.4 25.0 00000000" */
static int parseStatus(const char* reply, struct Status* s)
{
    return sscanf(reply, "(%lf %lf %lf %d %lf %lf %lf %8[01]", &s->inputVolt, &s->faultVolt, &s->outputVolt,
                  &s->load, &s->frequency, &s->batteryVolt, &s->temperature, s->bits) == 8 &&
           strlen(s->bits) == 8;
}

static int bindReading(sqlite3_stmt* insert, int column, double value)
{
    char text[32];
    snprintf(text, sizeof text, "%.1f", value);
    return sqlite3_bind_text(insert, column, text, -1, SQLITE_TRANSIENT);
}

static int writeRow(sqlite3_stmt* insert, const struct Status* s)
{
    char when[32];
    const time_t now = time(NULL);
    struct tm local;
    localtime_r(&now, &local);
    strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
    sqlite3_bind_text(insert, 1, when, -1, SQLITE_TRANSIENT);
    const double readings[] = {s->inputVolt, s->faultVolt, s->outputVolt, s->load, s->frequency,
                               s->batteryVolt, s->temperature, 100.0, 0.0};
    for (int i = 0; i < (int)(sizeof readings / sizeof readings[0]); ++i)
        bindReading(insert, i + 2, readings[i]);
    const int rc = sqlite3_step(insert);
    sqlite3_reset(insert);
    return rc == SQLITE_DONE;
}

int main(int argc, char* argv[])
{
    const int judgedWhole = argc == 4 && strcmp(argv[1], "--judged-whole") == 0;
    if (argc != 3 && !judgedWhole) {
        fprintf(stderr, "usage: %s [--judged-whole] TERMINAL DATABASE\n", argv[0]);
        return 2;
    }
    argv += judgedWhole;
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = onSignal;
    sigaction(SIGTERM, &sa, NULL);
    sigaction(SIGINT, &sa, NULL);

    const int fd = openLine(argv[1]);
    if (fd < 0) {
        fprintf(stderr, "cannot open %s: %s\n", argv[1], strerror(errno));
        return 1;
    }
    sqlite3* db = NULL;
    sqlite3_stmt* insert = NULL;
    if (sqlite3_open(argv[2], &db) != SQLITE_OK ||
        sqlite3_exec(db,
                     "pragma journal_mode=DELETE; pragma synchronous=FULL;"
                     "create table if not exists data(Time varchar,InputVolt varchar,InputUnnormalVolt varchar,"
                     "OutputVolt varchar,Load varchar,InputFreq varchar,BatteryVolt varchar,"
                     "Temperature varchar,BatteryCapacity varchar,BatRemainingtime varchar)",
                     NULL, NULL, NULL) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "insert into data values(?,?,?,?,?,?,?,?,?,?)", -1, &insert, NULL) != SQLITE_OK) {
        fprintf(stderr, "cannot prepare %s: %s\n", argv[2], db ? sqlite3_errmsg(db) : "out of memory");
        return 1;
    }

    struct timespec next;
    clock_gettime(CLOCK_MONOTONIC, &next);
    long polls = 0, answered = 0, rows = 0;
    long wholeMs = -1;
    while (!stopRequested) {
        if (write(fd, "Q1\r", 3) == 3) {
            char reply[128];
            struct Status s;
            const int length = judgedWhole ? readWhole(fd, reply, (int)sizeof reply, &wholeMs)
                                           : readReply(fd, reply, (int)sizeof reply);
            if (length > 0 && parseStatus(reply, &s)) {
                ++answered;
                /* Every fifteenth poll: a row each 30 s. */
                if (polls % 15 == 0 && writeRow(insert, &s))
                    ++rows;
            }
        }
        ++polls;
        next.tv_sec += 2;
        while (!stopRequested && clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, NULL) == EINTR) {
        }
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    close(fd);
    printf("polls %ld answered %ld rows %ld\n", polls, answered, rows);
    return 0;
}
