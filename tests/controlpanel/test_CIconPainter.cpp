/*
 * Checks the icon pictures in several ways: each committed PNG is read as raw header bytes and as
 * an image, compared with what CIconPainter::paint draws now, and its compiled resource copy is
 * compared byte for byte with the file on disk. CIconPainter::writeAll is run into a temporary
 * folder and into a missing one, to see whether it succeeds and which path it reports as
 * unwritable. The helpers in the unnamed namespace keep no state. Each data function fills the
 * table for the slot of the same name.
 */
#include "CIconPainter.h"

#include <QFile>
#include <QIcon>
#include <QtTest>

#include <cstdlib>

using vlm::CIconPainter;

namespace {

// The icon folder in the source tree, built from the VELMORA_SOURCE_DIR macro; the trailing slash
// lets a file name be appended directly.
const QString strIconDir = QStringLiteral(VELMORA_SOURCE_DIR "/resources/icons32/images/");

// The IHDR fields the test checks; all stay 0 when the file cannot be opened or is not a PNG, so
// every comparison with them then fails.
struct PngHeader
{
    int nWidth = 0;
    int nHeight = 0;
    int nBitDepth = 0;
    int nColourType = 0;
};

// Reads the IHDR chunk, which a PNG must carry first, straight from the bytes.
PngHeader readPngHeader(const QString &strPath)
{
    QFile file(strPath);
    PngHeader header;
    if (!file.open(QIODevice::ReadOnly))
        return header;
    // 26 bytes cover the 8-byte signature, the 4-byte chunk length, the type "IHDR" at offset 12,
    // the width at 16, the height at 20, the bit depth at 24 and the colour type at 25.
    const QByteArray bytes = file.read(26);
    if (bytes.size() < 26 || !bytes.startsWith("\x89PNG\r\n\x1a\n") || bytes.mid(12, 4) != "IHDR")
        return header;
    const auto byteAt = [&bytes](int n) { return static_cast<unsigned char>(bytes[n]); };
    const auto bigEndian = [&byteAt](int n) {
        // PNG stores its integers big-endian: for example, bytes 00 00 00 20 give 32.
        return (byteAt(n) << 24) | (byteAt(n + 1) << 16) | (byteAt(n + 2) << 8) | byteAt(n + 3);
    };
    header.nWidth = bigEndian(16);
    header.nHeight = bigEndian(20);
    header.nBitDepth = byteAt(24);
    header.nColourType = byteAt(25);
    return header;
}

// Qt's raster engine picks its blending code by processor, so antialiased
// edges and gradients may come out one level apart on another machine; any
// change to a drawing moves far more than that.
bool sameUpToRounding(const QImage &drawn, const QImage &stored)
{
    if (drawn.size() != stored.size())
        return false;
    // Converting both images to RGBA64 puts a 16-bit picture such as vlm_icon.png and an 8-bit one
    // on the same scale.
    const QImage a = drawn.convertToFormat(QImage::Format_RGBA64);
    const QImage b = stored.convertToFormat(QImage::Format_RGBA64);
    // A 16-bit channel holds an 8-bit level times 257 (255 * 257 = 65535), so 514 is two 8-bit
    // steps.
    const int nTolerance = 2 * 257; // two 8-bit levels, in 16-bit channels
    for (int y = 0; y < a.height(); ++y) {
        const QRgba64 *pA = reinterpret_cast<const QRgba64 *>(a.constScanLine(y));
        const QRgba64 *pB = reinterpret_cast<const QRgba64 *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (std::abs(pA[x].red() - pB[x].red()) > nTolerance
                || std::abs(pA[x].green() - pB[x].green()) > nTolerance
                || std::abs(pA[x].blue() - pB[x].blue()) > nTolerance
                || std::abs(pA[x].alpha() - pB[x].alpha()) > nTolerance)
                return false;
        }
    }
    return true;
}

} // namespace

class TestCIconPainter : public QObject
{
    Q_OBJECT

private slots:
    void storedPicture_data();
    void storedPicture();
    void committedFilesMatchThePainter();
    void unknownNameGivesNullImage();
    void writeAllReportsAnUnwritableFolder();
    void mainWindowListServesItsTenIcons_data();
    void mainWindowListServesItsTenIcons();
};

void TestCIconPainter::storedPicture_data()
{
    QTest::addColumn<QString>("strName");
    QTest::addColumn<int>("nSize");
    QTest::addColumn<int>("nBitDepth");
    // Twelve toolbar icons at 32 px and 8 bits per channel; below them, float_icon is 10 px and
    // vlm_icon keeps 16 bits per channel.
    const char *const thirtyTwo[] = {"backward.png", "backwardEnd.png", "forward.png",
                                     "forwardEnd.png", "playloop.png", "playonce.png",
                                     "fileopen.png", "outline.png", "cellname.png",
                                     "trace.png", "cellcenter.png", "axis.png"};
    for (const char *pName : thirtyTwo)
        QTest::newRow(pName) << QString::fromLatin1(pName) << 32 << 8;
    QTest::newRow("float_icon.png") << "float_icon.png" << 10 << 8;
    QTest::newRow("vlm_icon.png") << "vlm_icon.png" << 32 << 16;
}

// Every committed picture is a PNG of its size, RGBA (colour type 6) at its
// bit depth, and shows something with both opaque and transparent pixels.
void TestCIconPainter::storedPicture()
{
    QFETCH(QString, strName);
    QFETCH(int, nSize);
    QFETCH(int, nBitDepth);
    const PngHeader header = readPngHeader(strIconDir + strName);
    QCOMPARE(header.nWidth, nSize);
    QCOMPARE(header.nHeight, nSize);
    QCOMPARE(header.nBitDepth, nBitDepth);
    QCOMPARE(header.nColourType, 6);

    const QImage image(strIconDir + strName);
    QVERIFY(!image.isNull());
    QCOMPARE(image.hasAlphaChannel(), true);
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int nOpaque = 0;
    int nClear = 0;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const int nAlpha = qAlpha(argb.pixel(x, y));
            nOpaque += nAlpha == 255;
            nClear += nAlpha == 0;
        }
    }
    // At least nSize opaque pixels, for example 32 in a 32-px icon, which is one row's worth.
    QVERIFY2(nOpaque >= nSize, "the picture is (nearly) empty");
    QVERIFY2(nClear > 0, "the picture has no transparent background");
}

// The PNGs in the tree are what the generator draws now: a changed drawing
// that was not regenerated, or a hand-edited file, shows up here.
void TestCIconPainter::committedFilesMatchThePainter()
{
    const QStringList names = CIconPainter::iconNames();
    // The count of 14 matches the rows of storedPicture_data. Counting the folder as well catches
    // a PNG in the tree that the painter does not list.
    QCOMPARE(names.size(), 14);
    QCOMPARE(QDir(strIconDir).entryList({QStringLiteral("*.png")}).size(), names.size());
    for (const QString &strName : names) {
        const QImage drawn = CIconPainter::paint(strName);
        // The stored image is converted to the drawn one's format before the tolerant comparison.
        const QImage stored = QImage(strIconDir + strName).convertToFormat(drawn.format());
        QVERIFY2(sameUpToRounding(drawn, stored), qPrintable(strName + " differs from its generator"));
    }
}

void TestCIconPainter::unknownNameGivesNullImage()
{
    QVERIFY(CIconPainter::paint(QStringLiteral("missing.png")).isNull());
    QVERIFY(CIconPainter::paint(QString()).isNull());
}

void TestCIconPainter::writeAllReportsAnUnwritableFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(CIconPainter::writeAll(dir.path()));
    // The written vlm_icon.png must come back as RGBA64, which keeps its 16-bit depth.
    QCOMPARE(QImage(dir.filePath(QStringLiteral("vlm_icon.png"))).format(), QImage::Format_RGBA64);

    QString strFailed;
    const QString strMissing = dir.filePath(QStringLiteral("no/such/folder"));
    QVERIFY(!CIconPainter::writeAll(strMissing, &strFailed));
    // With the folder missing, the reported path is backward.png inside that missing folder.
    QCOMPARE(strFailed, strMissing + QStringLiteral("/backward.png"));
}

void TestCIconPainter::mainWindowListServesItsTenIcons_data()
{
    QTest::addColumn<QString>("strName");
    QTest::addColumn<QSize>("size");
    // Nine 32-px icons plus float_icon at 10 px make the ten; the play buttons' and the end
    // buttons' icons are not among them.
    for (const char *pName : {"fileopen.png", "forward.png", "backward.png", "outline.png",
                              "cellname.png", "trace.png", "cellcenter.png", "axis.png",
                              "vlm_icon.png"})
        QTest::newRow(pName) << QString::fromLatin1(pName) << QSize(32, 32);
    QTest::newRow("float_icon.png") << "float_icon.png" << QSize(10, 10);
}

void TestCIconPainter::mainWindowListServesItsTenIcons()
{
    QFETCH(QString, strName);
    QFETCH(QSize, size);
    const QString strPath = QStringLiteral(":/icons32/images/") + strName;
    const QPixmap pixmap(strPath);
    QVERIFY2(!pixmap.isNull(), qPrintable(strPath));
    QCOMPARE(pixmap.size(), size);
    QFile resource(strPath);
    QFile source(strIconDir + strName);
    QVERIFY(resource.open(QIODevice::ReadOnly) && source.open(QIODevice::ReadOnly));
    // The resource copy must equal the source file byte for byte, so a PNG regenerated on disk but
    // not rebuilt into the resources fails here.
    QCOMPARE(resource.readAll(), source.readAll());
}

QTEST_MAIN(TestCIconPainter)
#include "test_CIconPainter.moc"
