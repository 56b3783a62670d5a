#include "PlatformChoice.h"

#include <QByteArray>

namespace vlm {

// On Qt 5's Wayland platform the GL view never draws and closing and
// maximising misbehave, so X11 comes first wherever an X server answers
// (XWayland included). Qt tries the platforms of the list in turn, so a
// session whose X server is gone, or that never had one, still starts on
// its compositor instead of ending in Qt's abort.
void choosePlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

} // namespace vlm
