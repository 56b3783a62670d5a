/*
 * Checks vlm::CQuaternion's static helpers with Qt Test: the Hamilton product against hand-worked
 * cases, including writing the result into either operand, and the axis-angle constructor with its
 * row-major 4x4 rotation matrix. Each quaternion is a plain float[4] in (x, y, z, w) order, and
 * every check allows an absolute difference below 1e-6.
 */
#include "CQuaternion.h"

#include <QtTest>

#include <cmath>

using vlm::CQuaternion;

class TestCQuaternion : public QObject
{
    Q_OBJECT

private slots:
    void hamiltonProduct_data();
    void hamiltonProduct();
    void productMayAliasOperands();
    void matrixOfResetOrientation();
    void matrixRotatesLikeTheQuaternion();
};

namespace {

// Fails on the first component that is off by 1e-6 or more, naming its index and both values; both
// arrays must hold at least four floats.
void compare4(const float fActual[4], const float fExpected[4])
{
    for (int i = 0; i < 4; ++i)
        QVERIFY2(std::fabs(fActual[i] - fExpected[i]) < 1e-6f,
                 qPrintable(QString("component %1: %2 != %3").arg(i).arg(fActual[i]).arg(fExpected[i])));
}

} // namespace

void TestCQuaternion::hamiltonProduct_data()
{
    QTest::addColumn<QVector<float>>("left");
    QTest::addColumn<QVector<float>>("right");
    QTest::addColumn<QVector<float>>("expected");
    // Stored (x, y, z, w).
    QTest::newRow("i*j=k") << QVector<float>{1, 0, 0, 0} << QVector<float>{0, 1, 0, 0} << QVector<float>{0, 0, 1, 0};
    QTest::newRow("j*i=-k") << QVector<float>{0, 1, 0, 0} << QVector<float>{1, 0, 0, 0} << QVector<float>{0, 0, -1, 0};
    QTest::newRow("k*k=-1") << QVector<float>{0, 0, 1, 0} << QVector<float>{0, 0, 1, 0} << QVector<float>{0, 0, 0, -1};
    QTest::newRow("identity") << QVector<float>{0, 0, 0, 1} << QVector<float>{0.1f, 0.2f, 0.3f, 0.9f}
                              << QVector<float>{0.1f, 0.2f, 0.3f, 0.9f};
    // Worked with v = (1, 2, 3), w = 4 and v' = (5, 6, 7), w' = 8: the scalar part is 4*8 - v.v' =
    // 32 - 38 = -6, and the vector part 4v' + 8v + v x v' = (20, 24, 28) + (8, 16, 24) + (-4, 8,
    // -4) = (24, 48, 48).
    QTest::newRow("general") << QVector<float>{1, 2, 3, 4} << QVector<float>{5, 6, 7, 8}
                             << QVector<float>{24, 48, 48, -6};
}

void TestCQuaternion::hamiltonProduct()
{
    QFETCH(QVector<float>, left);
    QFETCH(QVector<float>, right);
    QFETCH(QVector<float>, expected);
    float fResult[4];
    CQuaternion::multiply(left.data(), right.data(), fResult);
    compare4(fResult, expected.data());
}

void TestCQuaternion::productMayAliasOperands()
{
    float fQ[4] = {1, 2, 3, 4};
    const float fRight[4] = {5, 6, 7, 8};
    // The output is the left operand here and the right one below, so multiply must read every
    // input component before writing any; both must still give the "general" row's result.
    CQuaternion::multiply(fQ, fRight, fQ);
    const float fExpected[4] = {24, 48, 48, -6};
    compare4(fQ, fExpected);
    float fP[4] = {5, 6, 7, 8};
    const float fLeft[4] = {1, 2, 3, 4};
    CQuaternion::multiply(fLeft, fP, fP);
    compare4(fP, fExpected);
}

void TestCQuaternion::matrixOfResetOrientation()
{
    float fQ[4];
    CQuaternion::fromAxisAngle(1, 0, 0, 0.5, fQ);
    // The quaternion holds half the angle: 0.5 radians about x gives sin 0.25 and cos 0.25.
    const float fExpectedQ[4] = {std::sin(0.25f), 0, 0, std::cos(0.25f)};
    compare4(fQ, fExpectedQ);
    float fM[16];
    CQuaternion::toRotationMatrix(fQ, fM);
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    const float fExpected[16] = {1, 0, 0, 0, 0, c, -s, 0, 0, s, c, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
        QVERIFY2(std::fabs(fM[i] - fExpected[i]) < 1e-6f, qPrintable(QString::number(i)));
}

// R(q) applied to a vector equals q v q*: a quarter turn about z takes x to y.
void TestCQuaternion::matrixRotatesLikeTheQuaternion()
{
    float fQ[4];
    CQuaternion::fromAxisAngle(0, 0, 1, M_PI / 2, fQ);
    float fM[16];
    CQuaternion::toRotationMatrix(fQ, fM);
    // Row-major: column 0 is the image of the x axis.
    QVERIFY(std::fabs(fM[0]) < 1e-6f);
    QVERIFY(std::fabs(fM[4] - 1) < 1e-6f);
    QVERIFY(std::fabs(fM[8]) < 1e-6f);
    QCOMPARE(fM[15], 1.0f);
    // The last row and column stay as in the identity.
    QCOMPARE(fM[3], 0.0f);
    QCOMPARE(fM[12], 0.0f);
}

QTEST_APPLESS_MAIN(TestCQuaternion)
#include "test_CQuaternion.moc"
