// Makes the README's screenshot: the real main window opens a project file,
// jumps to its last time point (the one with the most cells in an embryo
// recording) and the window, view included, is saved as a PNG picture.
// Usage: velmora_screenshot <project.vlm> <out.png>

#include "frmVelmora.h"

#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: velmora_screenshot <project.vlm> <out.png>\n");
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
    QTest::mouseClick(window.controlPanel->pbtnForwardEnd, Qt::LeftButton);
    QTest::qWait(500);
    // The screen's copy holds what GL drew; a widget grab would miss it.
    const QPixmap picture = window.screen()->grabWindow(window.winId());
    if (!picture.save(arguments.at(2), "PNG"))
        return 1;
    return 0;
}
