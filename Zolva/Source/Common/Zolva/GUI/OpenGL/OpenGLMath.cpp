/*
 * Builds rotation matrices from three Euler angles, recovers the angles from them, and converts
 * between degrees and radians. EulerAnglesToMatrix multiplies one matrix per axis;
 * MatrixToEulerAngles reads the angles back from single elements of that product, so signs and
 * order in both must change together.
 */
#include "Zolva/GUI/OpenGL/OpenGLMath.h"

#include <cmath>

namespace Zolva {
namespace GUI {
namespace OpenGL {

namespace {

void Identity(float matrix[16])
{
    for (int i = 0; i < 16; ++i)
        matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
}

} // namespace

float DegreesToRadians(double degrees)
{
    return static_cast<float>(degrees * 0.017453292519943295);
}

float RadiansToDegrees(double radians)
{
    return static_cast<float>(radians * 180.0 * 0.3183098861837907);
}

void MultiplyMatrices(const float a[16], const float b[16], float result[16])
{
    // Collected locally because EulerAnglesToMatrix passes one matrix as both operand and result;
    // writing in place would spoil elements still to be read.
    float product[16];
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a[4 * k + r] * b[4 * c + k];
            product[4 * c + r] = sum;
        }
    for (int i = 0; i < 16; ++i)
        result[i] = product[i];
}

void EulerAnglesToMatrix(float ax, float ay, float az, float matrix[16])
{
    float rx[16], ry[16], rz[16];
    Identity(rx);
    Identity(ry);
    Identity(rz);
    // The minus sine sits at row 2, column 1 (counted from 0), the transpose of the usual
    // counter-clockwise rotation; the other two axes follow the same convention.
    rx[5] = std::cos(ax);
    rx[6] = -std::sin(ax);
    rx[9] = std::sin(ax);
    rx[10] = std::cos(ax);
    ry[0] = std::cos(ay);
    ry[2] = std::sin(ay);
    ry[8] = -std::sin(ay);
    ry[10] = std::cos(ay);
    rz[0] = std::cos(az);
    rz[1] = -std::sin(az);
    rz[4] = std::sin(az);
    rz[5] = std::cos(az);
    MultiplyMatrices(rx, ry, matrix);
    MultiplyMatrices(matrix, rz, matrix);
}

void MatrixToEulerAngles(const float m[16], float& ax, float& ay, float& az)
{
    if (m[8] > -1.0f && m[8] < 1.0f)
    {
        // m[8] is -sin ay, so -0.5 gives ay = 0.5236 (30°). m[9] and m[10] are cos ay times sin ax
        // and cos ax; m[4] and m[0] are cos ay times sin az and cos az.
        ay = -std::asin(m[8]);
        const float s = std::cos(ay) >= 0.0f ? 1.0f : -1.0f;
        ax = std::atan2(s * m[9], s * m[10]);
        az = std::atan2(s * m[4], s * m[0]);
        return;
    }
    // Gimbal lock: sin ay = -m[8] = ±1, and with az = 0 the second row is (sin ax · sin ay, cos ax, 0).
    const float sinY = m[8] < 0.0f ? 1.0f : -1.0f;
    ay = sinY * static_cast<float>(M_PI / 2.0);
    ax = std::atan2(sinY * m[1], m[5]);
    az = 0.0f;
}

} // namespace OpenGL
} // namespace GUI
} // namespace Zolva
