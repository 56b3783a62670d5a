#include "PlatformChoice.h"

#include <QString>

namespace vlm {

namespace {

// The session type is what makes Qt 5 pick its Wayland platform by default.
bool isWaylandSession()
{
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
}

} // namespace

// On Qt 5's Wayland platform the GL view never draws and closing and
// maximising misbehave; through the session's X server (XWayland) all works.
void choosePlatform()
{
    if (isWaylandSession() && !qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

} // namespace vlm
