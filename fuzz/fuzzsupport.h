#ifndef FUZZSUPPORT_H
#define FUZZSUPPORT_H

// What every fuzz target shares: one application object, one temporary
// application directory for the whole run, and the check that turns a broken
// invariant into a crash libFuzzer keeps the input of.

#include "core/inital.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <cmath>
#include <cstdio>
#include <cstdlib>

// A broken invariant: say which, and abort so that the input is kept.
#define FUZZ_CHECK(cond)                                                                                               \
    do {                                                                                                               \
        if (!(cond)) {                                                                                                 \
            std::fprintf(stderr, "invariant broken at %s:%d: %s\n", __FILE__, __LINE__, #cond);                        \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)

namespace FuzzSupport {

// The application object, made once (Qt wants one before sockets, settings
// and SQL); the platform plugin is never loaded.
inline QCoreApplication* app()
{
    static int argc = 1;
    static char name[] = "vantrel-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* instance = new QCoreApplication(argc, argv);
    return instance;
}

// A temporary application directory for the whole run, with the path table
// pointing into it and the shared state at its initial values.
inline TestAppDir& appDir()
{
    app();
    static TestAppDir dir; // removed again when the run ends
    return dir;
}

// |v| can be at most 10^width - 1: what `width` characters of digits can
// write, with or without a sign or a decimal point among them.
inline bool fitsWidth(float v, int width)
{
    return std::isfinite(v) && std::fabs(double(v)) <= std::pow(10.0, width) - 1.0;
}

} // namespace FuzzSupport

#endif // FUZZSUPPORT_H
