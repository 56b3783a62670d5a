/*
 * Builds, composes and converts rotation quaternions on raw float[4] arrays; the three functions
 * share no state and each writes only its output array.
 */
#include "CQuaternion.h"

#include <cmath>

namespace vlm {

void CQuaternion::fromAxisAngle(float fAxisX, float fAxisY, float fAxisZ, double dAngle,
                                float fResult[4])
{
    const double dSin = std::sin(dAngle / 2.0);
    fResult[0] = static_cast<float>(fAxisX * dSin);
    fResult[1] = static_cast<float>(fAxisY * dSin);
    fResult[2] = static_cast<float>(fAxisZ * dSin);
    fResult[3] = static_cast<float>(std::cos(dAngle / 2.0));
}

void CQuaternion::multiply(const float fLeft[4], const float fRight[4], float fResult[4])
{
    // All eight components are read into locals before any write, which is what lets fResult be
    // the same array as fLeft or fRight.
    const double ax = fLeft[0], ay = fLeft[1], az = fLeft[2], aw = fLeft[3];
    const double bx = fRight[0], by = fRight[1], bz = fRight[2], bw = fRight[3];
    fResult[0] = static_cast<float>(aw * bx + ax * bw + ay * bz - az * by);
    fResult[1] = static_cast<float>(aw * by - ax * bz + ay * bw + az * bx);
    fResult[2] = static_cast<float>(aw * bz + ax * by - ay * bx + az * bw);
    fResult[3] = static_cast<float>(aw * bw - ax * bx - ay * by - az * bz);
}

void CQuaternion::toRotationMatrix(const float fQuaternion[4], float fMatrix[16])
{
    const double x = fQuaternion[0], y = fQuaternion[1], z = fQuaternion[2], w = fQuaternion[3];
    // The result is a pure rotation only for a unit quaternion. For example, axis (0, 0, 1) at
    // pi/2 gives (0, 0, 0.7071, 0.7071), which becomes rows (0, -1, 0), (1, 0, 0), (0, 0, 1): a
    // quarter turn about z.
    const double dValues[16] = {
        1 - 2 * y * y - 2 * z * z, 2 * x * y - 2 * z * w, 2 * x * z + 2 * y * w, 0,
        2 * x * y + 2 * z * w, 1 - 2 * x * x - 2 * z * z, 2 * y * z - 2 * x * w, 0,
        2 * x * z - 2 * y * w, 2 * y * z + 2 * x * w, 1 - 2 * x * x - 2 * y * y, 0,
        0, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
        fMatrix[i] = static_cast<float>(dValues[i]);
}

} // namespace vlm
