// The built program started as in a Wayland desktop session: a headless
// Weston is the session's compositor, the test's X display its X server, when
// the session has one that answers. The platform plugin the program loaded
// shows in its memory map; its windows on the X display are found by its
// process id, so other windows on the display do not count.

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// What DISPLAY names in the program's environment.
enum class XDisplay { Test, Stale, Empty, Unset };

const QString strSocket = QStringLiteral("wayland-velmora");
// Bounds every wait for a process; the sanitizer build starts slowly.
constexpr int nTimeoutMs = 30000;

// Waits until ready() holds, the process has ended or the bound has passed.
template <class Ready> bool waitWhileRunning(const QProcess &process, Ready ready)
{
    QDeadlineTimer deadline(nTimeoutMs);
    while (!ready()) {
        if (process.state() != QProcess::Running || deadline.hasExpired())
            return false;
        QTest::qWait(100);
    }
    return true;
}

// A display number that no X server serves: no socket and no lock file.
QString staleDisplay()
{
    int nNumber = 900;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(nNumber))
           || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(nNumber)))
        ++nNumber;
    return QStringLiteral(":%1").arg(nNumber);
}

} // namespace

Q_DECLARE_METATYPE(XDisplay)

class TestVelmoraStart : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir runtimeDir; // XDG_RUNTIME_DIR of compositor and program, mode 0700 as Weston demands
    QProcess weston;
    std::unique_ptr<QProcess> pProgram;
    QString strOutput;

    // A session with a compositor, of a desktop other than GNOME (where Qt
    // keeps to X11); a null session type or platform leaves that variable unset.
    QProcessEnvironment sessionEnvironment(const QByteArray &sessionType, XDisplay display,
                                           const QByteArray &platform) const;
    bool bStart(const QProcessEnvironment &environment);
    // The program's memory map: every file it has loaded, with the Qt plugins.
    QByteArray memoryMap() const;
    bool bLoaded(const char *pFragment) const { return memoryMap().contains(pFragment); }
    // The Qt plugins in the memory map, for failure messages.
    QString loadedPlugins() const;
    // The program's shown windows named "velmora" on the X display; false if xdotool kept failing.
    bool bFindXWindows(QStringList &windows) const;
    // Waits until the program has made its main window on either platform.
    bool bWaitForWindow();
    // Ends the program, which must still be running: a start that failed has ended by itself.
    void stop();
    // Everything the program printed so far, kept for every failure message.
    const QString &output();

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void platformAtStart_data();
    void platformAtStart();
};

void TestVelmoraStart::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty())
        QFAIL("needs an X display, xdotool and weston (scripts/test.sh provides them)");
    QVERIFY(runtimeDir.isValid());
    // Without an input method Weston starts no client but its shell.
    QFile config(runtimeDir.filePath(QStringLiteral("weston.ini")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    QVERIFY(config.write("[input-method]\npath=\n") > 0);
    config.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    weston.setProcessEnvironment(environment);
    weston.setProcessChannelMode(QProcess::MergedChannels);
    weston.start(QStringLiteral("weston"), {"--backend=headless-backend.so", "--socket=" + strSocket,
                                            "--idle-time=0", "--config=" + config.fileName()});
    QVERIFY2(weston.waitForStarted(nTimeoutMs), qPrintable(weston.errorString()));
    const QString strSocketPath = runtimeDir.filePath(strSocket);
    QVERIFY2(waitWhileRunning(weston, [&] { return QFileInfo::exists(strSocketPath); }),
             weston.readAll().constData());
}

void TestVelmoraStart::cleanupTestCase()
{
    weston.terminate();
    if (!weston.waitForFinished(nTimeoutMs)) {
        weston.kill();
        weston.waitForFinished(nTimeoutMs);
        QFAIL("Weston did not end when asked to");
    }
}

void TestVelmoraStart::cleanup()
{
    if (pProgram && pProgram->state() != QProcess::NotRunning) {
        pProgram->kill();
        pProgram->waitForFinished(nTimeoutMs);
    }
    pProgram.reset();
    strOutput.clear();
}

QProcessEnvironment TestVelmoraStart::sessionEnvironment(const QByteArray &sessionType, XDisplay display,
                                                         const QByteArray &platform) const
{
    // The rest, the sanitizer settings among it, as the test has it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const auto setOrRemove = [&environment](const QString &strName, const QByteArray &value) {
        if (value.isNull())
            environment.remove(strName);
        else
            environment.insert(strName, QString::fromLatin1(value));
    };
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), strSocket);
    setOrRemove(QStringLiteral("XDG_SESSION_TYPE"), sessionType);
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("weston"));
    environment.remove(QStringLiteral("XDG_SESSION_DESKTOP"));
    switch (display) {
    case XDisplay::Test:
        break;
    case XDisplay::Stale:
        environment.insert(QStringLiteral("DISPLAY"), staleDisplay());
        break;
    case XDisplay::Empty:
        environment.insert(QStringLiteral("DISPLAY"), QString());
        break;
    case XDisplay::Unset:
        environment.remove(QStringLiteral("DISPLAY"));
        break;
    }
    setOrRemove(QStringLiteral("QT_QPA_PLATFORM"), platform);
    return environment;
}

bool TestVelmoraStart::bStart(const QProcessEnvironment &environment)
{
    pProgram = std::make_unique<QProcess>();
    pProgram->setProcessChannelMode(QProcess::MergedChannels);
    pProgram->setProcessEnvironment(environment);
    // Qt's own -geometry option: far off the screen the window covers no window
    // of another test on the same display.
    pProgram->start(QStringLiteral(VELMORA_EXE), {"-geometry", "+20000+0"});
    return pProgram->waitForStarted(nTimeoutMs);
}

QByteArray TestVelmoraStart::memoryMap() const
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pProgram->processId()));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

QString TestVelmoraStart::loadedPlugins() const
{
    QStringList plugins;
    for (const QByteArray &line : memoryMap().split('\n')) {
        const int nAt = line.indexOf("/plugins/");
        if (nAt >= 0 && !plugins.contains(QString::fromLocal8Bit(line.mid(nAt))))
            plugins << QString::fromLocal8Bit(line.mid(nAt));
    }
    return "loaded: " + plugins.join(QStringLiteral(", "));
}

// xdotool walks every window on the display and gives up when one of them is
// closed by another test meanwhile, so a failed walk is repeated.
bool TestVelmoraStart::bFindXWindows(QStringList &windows) const
{
    // --all: every condition must hold, not any one of them.
    const QStringList arguments = {"search", "--all", "--onlyvisible", "--pid",
                                   QString::number(pProgram->processId()), "--name", "^velmora$"};
    QDeadlineTimer deadline(nTimeoutMs);
    while (!deadline.hasExpired()) {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), arguments);
        if (!xdotool.waitForFinished(int(deadline.remainingTime()))) {
            xdotool.kill();
            xdotool.waitForFinished(nTimeoutMs);
            return false;
        }
        // It exits with 1 when it finds nothing; a failed walk says so on its error output.
        if (xdotool.exitStatus() == QProcess::NormalExit && xdotool.readAllStandardError().isEmpty()) {
            windows = QString::fromLatin1(xdotool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
            return true;
        }
        QTest::qWait(50);
    }
    return false;
}

bool TestVelmoraStart::bWaitForWindow()
{
    // The Wayland platform loads its shell integration for the first window.
    return waitWhileRunning(*pProgram, [this] {
        QStringList windows;
        return bLoaded("/wayland-shell-integration/") || (bFindXWindows(windows) && !windows.isEmpty());
    });
}

void TestVelmoraStart::stop()
{
    QVERIFY2(pProgram->state() == QProcess::Running, qPrintable(output()));
    pProgram->terminate();
    QVERIFY2(pProgram->waitForFinished(nTimeoutMs), "the program did not end when asked to");
}

const QString &TestVelmoraStart::output()
{
    strOutput += QString::fromLocal8Bit(pProgram->readAll());
    return strOutput;
}

void TestVelmoraStart::platformAtStart_data()
{
    QTest::addColumn<QByteArray>("sessionType");
    QTest::addColumn<XDisplay>("display");
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<bool>("bOnX11");
    const QByteArray wayland("wayland");
    const QByteArray unset;
    QTest::newRow("platform unset: through the X server") << wayland << XDisplay::Test << unset << true;
    QTest::newRow("platform empty: through the X server") << wayland << XDisplay::Test << QByteArray("") << true;
    QTest::newRow("the user chose wayland") << wayland << XDisplay::Test << wayland << false;
    QTest::newRow("no X server: on the compositor") << wayland << XDisplay::Unset << unset << false;
    QTest::newRow("X server gone: on the compositor") << wayland << XDisplay::Stale << unset << false;
    QTest::newRow("no session type, empty DISPLAY: on the compositor")
        << unset << XDisplay::Empty << unset << false;
}

// The program runs through the X server wherever one answers, its window on
// the X display; a platform of the user's own, or a session whose X server
// cannot be reached, keeps it on the compositor. On the compositor Qt may
// have tried X11 first, so its X11 plugin can be loaded there too; the
// window tells which platform runs.
void TestVelmoraStart::platformAtStart()
{
    QFETCH(QByteArray, sessionType);
    QFETCH(XDisplay, display);
    QFETCH(QByteArray, platform);
    QFETCH(bool, bOnX11);
    QVERIFY2(bStart(sessionEnvironment(sessionType, display, platform)), qPrintable(pProgram->errorString()));
    QVERIFY2(bWaitForWindow(), qPrintable("no window within the bound, or the program ended:\n" + output()));
    QVERIFY2(bLoaded("/platforms/libqwayland-") == !bOnX11, qPrintable(loadedPlugins()));
    QVERIFY2(bLoaded("/wayland-shell-integration/") == !bOnX11, qPrintable(loadedPlugins()));
    if (bOnX11)
        QVERIFY2(bLoaded("/platforms/libqxcb.so"), qPrintable(loadedPlugins()));
    QStringList windows;
    QVERIFY(bFindXWindows(windows));
    QVERIFY2(windows.isEmpty() == !bOnX11, bOnX11 ? "no window on the X display" : "a window on the X display");
    stop();
}

QTEST_GUILESS_MAIN(TestVelmoraStart)
#include "test_velmora_start.moc"
