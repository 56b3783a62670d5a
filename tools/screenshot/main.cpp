// Makes the README's screenshot: the real main window opens a data file,
// steps forward with "Move Forward" to the given time point and the window,
// view included, is saved as a PNG picture.
// Usage: velmora_screenshot <data file> <time point> <out.png>

#include "frmVelmora.h"

#include <QApplication>
#include <QPixmap>
#include <QLCDNumber>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const int nTimePoint = arguments.value(2).toInt();
    if (arguments.size() != 4 || nTimePoint < 1) {
        std::fprintf(stderr, "usage: velmora_screenshot <data file> <time point> <out.png>\n");
        return 2;
    }
    vlm::frmVelmora window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    window.openPath(arguments.at(1));
    if (!window.actionClose->isEnabled()) {
        std::fprintf(stderr, "%s\n", qPrintable(window.statusbar->currentMessage()));
        return 1;
    }
    for (int n = 1; n < nTimePoint; ++n)
        window.actionMoveForward->trigger();
    if (window.controlPanel->lcdTimePoint->intValue() != nTimePoint) {
        std::fprintf(stderr, "the data have no time point %d\n", nTimePoint);
        return 1;
    }
    QTest::qWait(500);
    // The screen's copy holds what GL drew; a widget grab would miss it.
    const QPixmap picture = window.screen()->grabWindow(window.winId());
    if (!picture.save(arguments.at(3), "PNG"))
        return 1;
    return 0;
}
