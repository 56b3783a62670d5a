#pragma once

namespace vlm {

// Asks Qt for X11 first and Wayland after it, unless the user chose a platform; cannot fail.
// Call it before the QApplication is made: Qt reads the platform then.
void choosePlatform();

} // namespace vlm
