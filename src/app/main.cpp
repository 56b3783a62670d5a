/*
 * Sets the platform before QApplication reads it, then runs the window.
 */
#include "PlatformChoice.h"
#include "frmVelmora.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    vlm::choosePlatform();
    QApplication application(argc, argv);
    vlm::frmVelmora window;
    window.show();
    return application.exec();
}
