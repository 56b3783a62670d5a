#pragma once

// The X server's own pointer, driven through its test extension by xdotool,
// as a hand drives it. A tool bar's drag runs on events that come from the
// window system, under the tool bar's own mouse grab, and a wheel's turn
// comes as the X server's buttons; events sent to a widget by hand skip
// those paths. Needs an X display; the tests that use it run alone,
// since the pointer is the display's.

#include <QApplication>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace pointer {

inline bool available()
{
    return QGuiApplication::platformName() == QLatin1String("xcb")
        && !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

// Runs one xdotool command, then lets the program take the events it caused.
inline bool xdotool(const QStringList &arguments)
{
    const bool bOk = QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
    QTest::qWait(20);
    return bOk;
}

// Where the X server has a native window on the screen, and its size; empty
// if xwininfo cannot tell. A window manager may place or size a window
// without Qt hearing of it until later: the hand goes where the screen shows
// it. (xdotool's own geometry counts a window manager's frame twice.)
inline QRect screenGeometry(const QWidget &widget)
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {"-id", QString::number(widget.winId())});
    if (!xwininfo.waitForFinished(10000))
        return QRect();
    QRect geometry;
    for (QByteArray line : xwininfo.readAllStandardOutput().split('\n')) {
        line = line.trimmed();
        const int nValue = line.mid(line.indexOf(':') + 1).trimmed().toInt();
        if (line.startsWith("Absolute upper-left X:"))
            geometry.moveLeft(nValue);
        else if (line.startsWith("Absolute upper-left Y:"))
            geometry.moveTop(nValue);
        else if (line.startsWith("Width:"))
            geometry.setWidth(nValue);
        else if (line.startsWith("Height:"))
            geometry.setHeight(nValue);
    }
    return geometry;
}

// The value of the X property pName as xprop prints it ("NAME(TYPE) = ..."
// or "NAME:  not found."), on the window that the arguments before it name;
// empty if xprop fails.
inline QByteArray xprop(QStringList arguments, const char *pName)
{
    QProcess process;
    process.start(QStringLiteral("xprop"), arguments << QString::fromLatin1(pName));
    if (!process.waitForFinished(10000))
        return QByteArray();
    return process.readAllStandardOutput();
}

// The value of the X property pName on window's native window, as xprop().
inline QByteArray windowProperty(const QWidget &window, const char *pName)
{
    return xprop({"-id", QString::number(window.winId())}, pName);
}

// The value of the X property pName on the root window, as xprop().
inline QByteArray rootProperty(const char *pName)
{
    return xprop({"-root"}, pName);
}

// A point of widget on the screen, from its window's place on the X server,
// in the X server's pixels (Qt's own times the window's scale).
inline QPoint onScreen(const QWidget &widget, const QPoint &local)
{
    const QWidget &window = *widget.window();
    const QRect geometry = screenGeometry(window);
    const QPoint origin = geometry.isEmpty() ? window.mapToGlobal(QPoint(0, 0)) : geometry.topLeft();
    return origin + widget.mapTo(&window, local) * window.devicePixelRatioF();
}

inline bool moveTo(const QPoint &global)
{
    return xdotool({"mousemove", QString::number(global.x()), QString::number(global.y())});
}

inline bool press() { return xdotool({"mousedown", "1"}); }
inline bool release() { return xdotool({"mouseup", "1"}); }
// The last move and the release in one go, as a quick hand drops a drag.
inline bool dropAt(const QPoint &global)
{
    return xdotool({"mousemove", QString::number(global.x()), QString::number(global.y()), "mouseup", "1"});
}
// A drag with the left button from one point to another, in steps, as a
// hand moves a window by its title bar.
inline bool drag(const QPoint &from, const QPoint &to)
{
    if (!moveTo(from) || !press())
        return false;
    const int nSteps = 10;
    for (int nStep = 1; nStep < nSteps; ++nStep) {
        if (!moveTo(from + (to - from) * nStep / nSteps))
            return false;
    }
    return dropAt(to);
}

// One press and release of nButton: 4 to 7 are the wheel's up, down, left and right.
inline bool click(int nButton) { return xdotool({"click", QString::number(nButton)}); }

} // namespace pointer
