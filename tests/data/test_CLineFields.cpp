#include "CLineFields.h"
#include "FieldExtractionCheck.h"

#include <QtTest>

#include <clocale>
#include <cstring>
#include <random>

using vlm::CLineFields;
using fieldcheck::Field;

// CLineFields stands in for the standard formatted extraction the readers
// used; these tests hold it to std::istringstream, field by field and bit for
// bit. The stored corpus (fixtures, tests/data/fuzz) goes through the same
// check in the fuzz harnesses' run path, replayed by test_CFuzzInput.
namespace {

// Numbers at and past the limits of int, long and float, the forms num_get
// stops in, and things that are no number at all.
const char *const pTokens[] = {
    "0", "-0", "+0", "00", "007", "-007", "1", "-1", "+1", "12", "42abc", "abc", "G", "R", "x", "-", "+", "+-1",
    "--1", "-+1", "2147483647", "2147483648", "-2147483648", "-2147483649", "4294967296", "9223372036854775807",
    "9223372036854775808", "-9223372036854775808", "-9223372036854775809", "18446744073709551616",
    "99999999999999999999999", "0x1A", "0X10", "0x", "1e5", "1E5", "1e+5", "1e-5", "1e", "1e+", "1e-", "e5", "E",
    ".e1", "1.e1", ".5", "5.", ".", "-.", "+.", "-.5e-3", "1.2.3", "1e5e5", "1e5.5", "1e+-5", "1,5", "12.5",
    "3.4028235e38", "3.4028234e38", "3.40282347e+38", "3.4028236e38", "3.40282357e38", "3.402823567e38",
    "340282356779733661637539395458142568448", "340282346638528859811704183484516925440", "-3.5e38", "1e39",
    "-1e39", "1e308", "1e309", "1e-38", "1.17549435e-38", "1.17549421e-38", "1.4e-45", "1.40129846e-45",
    "7.0064923e-46", "7.006492321624085e-46", "7.1e-46", "1e-45", "1e-46", "1e-50", "-1e-50", "1e-400",
    "0.000000000000000000000000000000000000000000001", "16777215", "16777216", "16777217", "16777219",
    "1677721.5", "1677721.7", "0.16777217", "0.1", "0.2", "0.3", "1.1", "2.675", "0.0000000001", "0.00000000001",
    "9999999999", "1.0000000000", "1.00000000000", "123456789012345678901234567890",
    "0.123456789012345678901234567890", "1e0000000000000000000005", "1e-0000000000000000000005",
    "1e99999999999999999999", "1e-99999999999999999999", "inf", "-inf", "nan", "infinity", "NAN", "0e0", "0e",
    "00000", "000.000", "-000.000e-0", "\xe9", "\xa0", "\x85", "1\xe9", "\xff\xfe", "9\x80", "a\x01b",
};

const char *const pSeparators[] = {" ", " ", " ", "\t", "", "  ", "\v", "\f", "\r", "\n", " \t "};

class LineMaker
{
public:
    explicit LineMaker(unsigned nSeed) : random(nSeed) {}

    std::string line()
    {
        std::string strLine;
        if (pick(4) == 0)
            strLine += separator();
        const int nTokens = pick(9);
        for (int i = 0; i < nTokens; ++i) {
            if (i > 0)
                strLine += separator();
            strLine += token();
        }
        if (pick(4) == 0)
            strLine += separator();
        return strLine;
    }

    std::vector<Field> sequence()
    {
        std::vector<Field> vecFields(static_cast<size_t>(1 + pick(10)));
        for (Field &field : vecFields)
            field = static_cast<Field>(pick(3));
        return vecFields;
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    std::string digits(int nMax)
    {
        std::string strDigits(static_cast<size_t>(pick(nMax + 1)), '0');
        for (char &ch : strDigits)
            ch = static_cast<char>('0' + pick(10));
        return strDigits;
    }

    // A number of random shape: sign, digits, point, fraction, exponent.
    std::string number()
    {
        std::string strNumber;
        const char *const pSigns[] = {"", "", "-", "+"};
        strNumber += pSigns[pick(4)];
        strNumber += digits(pick(8) == 0 ? 45 : 9);
        if (pick(2) == 0)
            strNumber += "." + digits(pick(6) == 0 ? 30 : 11);
        if (pick(4) == 0)
            strNumber += std::string(pick(2) ? "e" : "E") + pSigns[pick(4)] + digits(3);
        return strNumber;
    }

    std::string token()
    {
        switch (pick(6)) {
        case 0:
        case 1: return pTokens[pick(int(std::size(pTokens)))];
        case 2:
        case 3: return number();
        case 4: return number() + pTokens[pick(int(std::size(pTokens)))];
        default: {
            std::string strBytes(static_cast<size_t>(1 + pick(4)), '\0');
            for (char &ch : strBytes)
                ch = static_cast<char>(pick(256));
            return strBytes;
        }
        }
    }

    std::string separator() { return pSeparators[pick(int(std::size(pSeparators)))]; }

    std::mt19937 random;
};

// nMantissa's digits with the point nFractionDigits from the end, led by
// zeros where it has fewer digits: 2147 and 11 give "0.00000002147".
std::string decimal(qint64 nMantissa, int nFractionDigits)
{
    std::string strNumber = std::to_string(nMantissa);
    const size_t nFraction = static_cast<size_t>(nFractionDigits);
    if (strNumber.size() <= nFraction)
        strNumber.insert(0, nFraction + 1 - strNumber.size(), '0');
    if (nFraction > 0)
        strNumber.insert(strNumber.size() - nFraction, 1, '.');
    return strNumber;
}

} // namespace

class TestCLineFields : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameAsTheStream_data();
    void sameAsTheStream();
    void generatedLinesSameAsTheStream();
    void fastPathLimitsSameAsTheStream_data();
    void fastPathLimitsSameAsTheStream();
    void failedFieldFailsTheRestOfTheLine();
};

// The program runs under the user's locale for the C library (QApplication
// sets it); the fields must not depend on it, so every test here runs under
// one whose decimal point is a comma, which the build compiles.
void TestCLineFields::initTestCase()
{
    QVERIFY2(std::setlocale(LC_ALL, VELMORA_COMMA_LOCALE) && std::strcmp(std::localeconv()->decimal_point, ",") == 0,
             "no decimal-comma locale " VELMORA_COMMA_LOCALE " in LOCPATH: the build compiles it with localedef, "
             "which needs the locales package");
}

// Lines worth naming, each with every sequence the readers use.
void TestCLineFields::sameAsTheStream_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("blanks") << QByteArray(" \t\v\f\r ");
    QTest::newRow("cell line") << QByteArray("G 1 0 0042 1.5 -2.25e1 3");
    QTest::newRow("outline line") << QByteArray("R 300 310 12 0 0000111122223333");
    QTest::newRow("lineage row") << QByteArray("12\t0\t7\t1e2\t.5\t-0\tABala");
    QTest::newRow("int with a fraction") << QByteArray("12.5 7");
    QTest::newRow("hex") << QByteArray("0x1 0x1p3 1p3");
    QTest::newRow("int limits") << QByteArray("2147483647 -2147483648 2147483648 1");
    QTest::newRow("float limits") << QByteArray("3.4028235e38 3.5e38 1e-45 1e-46 -0");
    QTest::newRow("exponent without digits") << QByteArray("1e 2");
    QTest::newRow("exponent sign without digits") << QByteArray("1e+ 2");
    QTest::newRow("8-bit bytes") << QByteArray("\xa0" "1 \x85" "2 3\xe9");
    QTest::newRow("NUL inside") << QByteArray("1\0002 3", 5);
    QTest::newRow("long digits") << QByteArray(QByteArray(300, '7') + "." + QByteArray(300, '3') + " 1");
}

void TestCLineFields::sameAsTheStream()
{
    QFETCH(QByteArray, line);
    const std::string_view text(line.constData(), static_cast<size_t>(line.size()));
    const std::string strDifference = fieldcheck::firstDifferenceOnLine(text);
    QVERIFY2(strDifference.empty(), strDifference.c_str());
}

// Many generated lines, each through the reader sequences and through two
// random sequences of mixed types.
void TestCLineFields::generatedLinesSameAsTheStream()
{
    LineMaker maker(20240611);
    for (int i = 0; i < 40000; ++i) {
        const std::string strLine = maker.line();
        std::string strDifference = fieldcheck::firstDifferenceOnLine(strLine);
        for (int n = 0; n < 2 && strDifference.empty(); ++n)
            strDifference = fieldcheck::firstDifference(strLine, maker.sequence());
        QVERIFY2(strDifference.empty(), strDifference.c_str());
    }
}

// The cursor converts a decimal without exponent itself when its digits, as
// an integer, stay below 2^24 and it has at most 10 fraction digits: then
// both the digits and the power of ten are exact floats and one division
// rounds correctly. Every mantissa of a range, each on both sides of those
// limits; generated lines seldom pair a short mantissa with a long fraction.
void TestCLineFields::fastPathLimitsSameAsTheStream_data()
{
    QTest::addColumn<int>("nFractionDigits");
    QTest::addColumn<qint64>("nFirst");
    QTest::addColumn<qint64>("nLast");
    for (int nFraction = 9; nFraction <= 12; ++nFraction)
        QTest::addRow("%d fraction digits, mantissas 1 to 4096", nFraction) << nFraction << qint64(1) << qint64(4096);
    const qint64 nLimit = qint64(1) << 24;
    for (int nFraction = 0; nFraction <= 12; ++nFraction)
        QTest::addRow("%d fraction digits, mantissas 2^24 - 64 to 2^24 + 64", nFraction)
            << nFraction << nLimit - 64 << nLimit + 64;
}

void TestCLineFields::fastPathLimitsSameAsTheStream()
{
    QFETCH(int, nFractionDigits);
    QFETCH(qint64, nFirst);
    QFETCH(qint64, nLast);
    for (qint64 nMantissa = nFirst; nMantissa <= nLast; ++nMantissa) {
        const std::string strNumber = decimal(nMantissa, nFractionDigits);
        for (const std::string &strLine : {strNumber, "-" + strNumber}) {
            const std::string strDifference = fieldcheck::firstDifference(strLine, {Field::Float});
            QVERIFY2(strDifference.empty(), strDifference.c_str());
        }
    }
}

// A failed field keeps its value, and so does every later one of the line;
// the next line starts afresh.
void TestCLineFields::failedFieldFailsTheRestOfTheLine()
{
    CLineFields fields;
    fields.setLine("5 x 7");
    int nFirst = 0, nSecond = -3, nThird = -4;
    QVERIFY(fields.extract(nFirst));
    QVERIFY(!fields.extract(nSecond));
    std::string strWord = "kept";
    QVERIFY(!fields.extract(strWord));
    QVERIFY(!fields.extract(nThird));
    QCOMPARE(nFirst, 5);
    QCOMPARE(nSecond, -3);
    QCOMPARE(strWord, std::string("kept"));
    QCOMPARE(nThird, -4);
    fields.setLine("8");
    QVERIFY(fields.extract(nThird));
    QCOMPARE(nThird, 8);
}

QTEST_APPLESS_MAIN(TestCLineFields)
#include "test_CLineFields.moc"
