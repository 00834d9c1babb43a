#pragma once

// Angle conversions and the 4 x 4 matrices of the OpenGL views. Matrices are 16 floats stored column by column
// (the element of row r, column c at index 4c + r), as OpenGL reads them. Pure functions: any thread.

namespace Zolva {
namespace GUI {
namespace OpenGL {

// x × 0.017453292519943295, rounded to single precision.
float DegreesToRadians(double degrees);
// x × 180 × 0.3183098861837907, rounded to single precision.
float RadiansToDegrees(double radians);

// result := a · b. The result may be one of the operands.
void MultiplyMatrices(const float a[16], const float b[16], float result[16]);

// The rotation matrix Rx(ax) · Ry(ay) · Rz(az) of the Euler angles in radians (the camera rotation of the
// OpenGL widget).
void EulerAnglesToMatrix(float ax, float ay, float az, float matrix[16]);

// The Euler angles in radians of a rotation matrix, with ay in [-90°, 90°]. At gimbal lock (|m[8]| = 1; a
// rounding error beyond 1 counts as 1) az is 0 and ax is chosen so that EulerAnglesToMatrix rebuilds the matrix.
void MatrixToEulerAngles(const float matrix[16], float& ax, float& ay, float& az);

} // namespace OpenGL
} // namespace GUI
} // namespace Zolva
