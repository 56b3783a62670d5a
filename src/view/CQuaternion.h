#pragma once

namespace vlm {

// Quaternion arithmetic on plain float[4] arrays stored (x, y, z, w), w being
// the scalar part. Intermediate results are double; results are stored as float.
class CQuaternion
{
public:
    // The quaternion about the unit axis (fAxisX, fAxisY, fAxisZ) by dAngle
    // radians: (axis * sin(angle / 2), cos(angle / 2)). Writes fResult; never fails.
    static void fromAxisAngle(float fAxisX, float fAxisY, float fAxisZ, double dAngle,
                              float fResult[4]);

    // Hamilton product fLeft * fRight into fResult (which may alias either
    // operand); not renormalised. Never fails.
    static void multiply(const float fLeft[4], const float fRight[4], float fResult[4]);

    // The rotation matrix R(q) row by row (element 4 i + j = row i, column j),
    // with last row and column (0, 0, 0, 1). Never fails.
    static void toRotationMatrix(const float fQuaternion[4], float fMatrix[16]);
};

} // namespace vlm
