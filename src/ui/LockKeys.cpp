/*
 * Reads Caps, Num and Scroll Lock from the X keyboard extension when the build has it and the
 * application runs on an X11 display, and gives no value otherwise.
 */
#include "ui/LockKeys.h"

#include <QGuiApplication>

#ifdef VELLUMET_HAVE_XKB
#include <X11/XKBlib.h>
#endif

std::optional<LockKeys> ReadLockKeys()
{
#ifdef VELLUMET_HAVE_XKB
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    // By name: servers number their indicators differently.
    const auto lit = [display](const char *name) {
        // With only_if_exists set, a name the server does not know gives None and counts as off.
        const Atom atom = XInternAtom(display, name, True);
        Bool on = False;
        return atom != None && XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr) && on;
    };
    return LockKeys{lit("Caps Lock"), lit("Num Lock"), lit("Scroll Lock")};
#else
    return std::nullopt;
#endif
}
