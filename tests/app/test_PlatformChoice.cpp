// The platform choice as a table: the session's environment in, the platform
// Qt will be asked for after. A null value stands for an unset variable.

#include "PlatformChoice.h"

#include <QtTest>

#include <array>

// Runs vlm::choosePlatform on this process's own environment, one data row at a time, with the
// four variables restored between rows.
class TestPlatformChoice : public QObject
{
    Q_OBJECT

private:
    // arrSaved[i] holds the value of arrNames[i], so the two arrays must keep the same order.
    static constexpr std::array<const char *, 4> arrNames = {"XDG_SESSION_TYPE", "DISPLAY", "WAYLAND_DISPLAY",
                                                             "QT_QPA_PLATFORM"};
    // The test's own values, put back after every case (CTest sets QT_QPA_PLATFORM).
    std::array<QByteArray, 4> arrSaved;

    static QByteArray value(const char *pName);
    static void setOrUnset(const char *pName, const QByteArray &value);
    // "unset", or the value in quotes, so that unset and empty differ in a failure.
    static QString describe(const QByteArray &value);

private slots:
    void init();
    void cleanup();

    void choosePlatform_data();
    void choosePlatform();
};

QByteArray TestPlatformChoice::value(const char *pName)
{
    // Checking qEnvironmentVariableIsSet first returns a null QByteArray for an unset variable and
    // a non-null one for a set but empty variable; every column relies on that difference.
    return qEnvironmentVariableIsSet(pName) ? qgetenv(pName) : QByteArray();
}

void TestPlatformChoice::setOrUnset(const char *pName, const QByteArray &value)
{
    // A null value unsets the variable and an empty non-null one sets it to the empty string, so a
    // row can tell the two apart.
    if (value.isNull())
        qunsetenv(pName);
    else
        qputenv(pName, value);
}

QString TestPlatformChoice::describe(const QByteArray &value)
{
    // For example, null gives unset, an empty value gives "" and xcb gives "xcb" with its quotes.
    return value.isNull() ? QStringLiteral("unset") : '"' + QString::fromLocal8Bit(value) + '"';
}

void TestPlatformChoice::init()
{
    for (size_t i = 0; i < arrNames.size(); ++i)
        arrSaved[i] = value(arrNames[i]);
}

void TestPlatformChoice::cleanup()
{
    // Puts back the values init saved, unsetting any that were unset then, so one row's settings
    // cannot reach the next.
    for (size_t i = 0; i < arrNames.size(); ++i)
        setOrUnset(arrNames[i], arrSaved[i]);
}

void TestPlatformChoice::choosePlatform_data()
{
    QTest::addColumn<QByteArray>("sessionType");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QByteArray>("expected");
    // unset is null and empty is non-null but of zero length; both is the value expected whenever
    // choosePlatform makes the choice itself.
    const QByteArray unset;
    const QByteArray empty("");
    const QByteArray both("xcb;wayland");

    // Whatever the session, X11 first and the compositor after it.
    QTest::newRow("Wayland with X server") << QByteArray("wayland") << QByteArray(":0")
                                           << QByteArray("wayland-0") << unset << both;
    // An empty QT_QPA_PLATFORM counts as no choice and is replaced just like an unset one.
    QTest::newRow("Wayland with X server, empty platform") << QByteArray("wayland") << QByteArray(":0")
                                                           << QByteArray("wayland-0") << empty << both;
    QTest::newRow("Wayland without X server") << QByteArray("wayland") << unset << QByteArray("wayland-0")
                                              << unset << both;
    QTest::newRow("Wayland, empty DISPLAY") << QByteArray("wayland") << empty << QByteArray("wayland-0")
                                            << unset << both;
    QTest::newRow("no session type, compositor running") << unset << empty << QByteArray("wayland-0")
                                                         << unset << both;
    QTest::newRow("X11 session") << QByteArray("x11") << QByteArray(":0") << unset << unset << both;
    // The user's own choice is kept.
    QTest::newRow("user chose wayland") << QByteArray("wayland") << QByteArray(":0") << QByteArray("wayland-0")
                                        << QByteArray("wayland") << QByteArray("wayland");
    QTest::newRow("user chose offscreen") << QByteArray("wayland") << QByteArray(":0") << QByteArray("wayland-0")
                                          << QByteArray("offscreen") << QByteArray("offscreen");
    // A list of the user's own is kept in its own order, even with an X server present.
    QTest::newRow("user chose a list") << unset << QByteArray(":0") << unset << QByteArray("wayland;xcb")
                                       << QByteArray("wayland;xcb");
}

void TestPlatformChoice::choosePlatform()
{
    QFETCH(QByteArray, sessionType);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, expected);
    // Every row sets all four variables, so the outcome depends on the row alone.
    setOrUnset("XDG_SESSION_TYPE", sessionType);
    setOrUnset("DISPLAY", display);
    setOrUnset("WAYLAND_DISPLAY", waylandDisplay);
    setOrUnset("QT_QPA_PLATFORM", platform);

    vlm::choosePlatform();

    // No row expects null, so every row requires QT_QPA_PLATFORM to be set after the call.
    QCOMPARE(describe(value("QT_QPA_PLATFORM")), describe(expected));
}

QTEST_APPLESS_MAIN(TestPlatformChoice)
#include "test_PlatformChoice.moc"
