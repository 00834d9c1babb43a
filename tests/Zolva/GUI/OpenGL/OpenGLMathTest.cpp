/*
 * Checks the conversion of angles, the product of 4 x 4 matrices and the way from Euler angles to
 * a matrix and back. Matrices are flat arrays of 16 floats stored column by column, so a
 * translation sits in elements 12 to 14. Away from gimbal lock the angles themselves must come
 * back; at gimbal lock the rebuilt matrix is compared instead.
 */
#include "Zolva/GUI/OpenGL/OpenGLMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Zolva::GUI::OpenGL;

// A tolerance of 0 asks for equal elements, which suits the products of small whole numbers.
void ExpectMatricesNear(const float expected[16], const float actual[16], float tolerance, const char* what)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected[i], actual[i], tolerance) << what << ", element " << i;
}

TEST(OpenGLMathTest, AnglesConvertBothWays)
{
    EXPECT_FLOAT_EQ(static_cast<float>(M_PI / 2), DegreesToRadians(90));
    EXPECT_FLOAT_EQ(-180.0f, RadiansToDegrees(-M_PI));
    EXPECT_NEAR(90.0f, RadiansToDegrees(DegreesToRadians(90.0f)), 1e-5);
}

TEST(OpenGLMathTest, MatricesMultiplyColumnByColumn)
{
    // A translation by (1, 2, 3) after a scale by 2: the scale applies first.
    const float translation[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
    const float scale[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    float product[16];
    MultiplyMatrices(translation, scale, product);
    const float expected[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1};
    ExpectMatricesNear(expected, product, 0, "T·S");
    // Now the translation applies first and is scaled with the rest, so (1, 2, 3) becomes (2, 4,
    // 6).
    MultiplyMatrices(scale, translation, product);
    const float reversed[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 2, 4, 6, 1};
    ExpectMatricesNear(reversed, product, 0, "S·T");
    // The result may be an operand.
    float inPlace[16];
    std::copy(scale, scale + 16, inPlace);
    // Writing straight into the result would overwrite elements still needed as input. The Euler
    // test below also multiplies in place.
    MultiplyMatrices(inPlace, translation, inPlace);
    ExpectMatricesNear(reversed, inPlace, 0, "in place");
}

TEST(OpenGLMathTest, EulerMatrixIsRxRyRzAsLaidOut)
{
    const float a = 0.3f, b = -0.7f, c = 1.1f;
    // Read column by column, these are turns by -a, -b and -c in the usual right-handed sense.
    float rx[16] = {1, 0, 0, 0, 0, std::cos(a), -std::sin(a), 0, 0, std::sin(a), std::cos(a), 0, 0, 0, 0, 1};
    float ry[16] = {std::cos(b), 0, std::sin(b), 0, 0, 1, 0, 0, -std::sin(b), 0, std::cos(b), 0, 0, 0, 0, 1};
    float rz[16] = {std::cos(c), -std::sin(c), 0, 0, std::sin(c), std::cos(c), 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float expected[16];
    MultiplyMatrices(rx, ry, expected);
    MultiplyMatrices(expected, rz, expected);
    float matrix[16];
    EulerAnglesToMatrix(a, b, c, matrix);
    ExpectMatricesNear(expected, matrix, 1e-6f, "Euler matrix");
}

TEST(OpenGLMathTest, AnglesComeBackFromTheirMatrixAwayFromGimbalLock)
{
    // The middle angle stays within -90 and 90 degrees, since other values have an equal matrix
    // with different angles. Close to those ends precision drops, hence the wide tolerance.
    const float degrees[][3] = {{0, 0, 0}, {30, 20, 10}, {-170, 89, 45}, {120, -60, -150}, {5, -89.5f, 179}};
    for (const auto& angles : degrees)
    {
        float matrix[16], ax, ay, az;
        EulerAnglesToMatrix(DegreesToRadians(angles[0]), DegreesToRadians(angles[1]), DegreesToRadians(angles[2]),
                            matrix);
        MatrixToEulerAngles(matrix, ax, ay, az);
        EXPECT_NEAR(angles[0], RadiansToDegrees(ax), 2e-2) << angles[0] << "," << angles[1] << "," << angles[2];
        EXPECT_NEAR(angles[1], RadiansToDegrees(ay), 2e-2) << angles[0] << "," << angles[1] << "," << angles[2];
        EXPECT_NEAR(angles[2], RadiansToDegrees(az), 2e-2) << angles[0] << "," << angles[1] << "," << angles[2];
    }
}

TEST(OpenGLMathTest, GimbalLockAnglesRebuildTheSameMatrix)
{
    // With the middle angle at 90 the matrix depends on the first angle minus the third, at -90 on
    // their sum. So (30, 90, 10) can come back as (20, 90, 0), and the angles cannot be compared.
    const float degrees[][3] = {{0, 90, 0}, {30, 90, 10}, {-120, 90, 75}, {45, -90, 45}, {170, -90, -100}};
    for (const auto& angles : degrees)
    {
        float matrix[16], rebuilt[16], ax, ay, az;
        EulerAnglesToMatrix(DegreesToRadians(angles[0]), DegreesToRadians(angles[1]), DegreesToRadians(angles[2]),
                            matrix);
        // Element 8 is minus the sine of the middle angle; exactly 1 or -1 marks gimbal lock.
        ASSERT_EQ(std::fabs(matrix[8]), 1.0f);
        MatrixToEulerAngles(matrix, ax, ay, az);
        EXPECT_EQ(0.0f, az);
        EulerAnglesToMatrix(ax, ay, az, rebuilt);
        ExpectMatricesNear(matrix, rebuilt, 1e-5f, "rebuilt");
    }
}

TEST(OpenGLMathTest, AMatrixRoundedPastGimbalLockGivesFiniteAngles)
{
    float matrix[16];
    EulerAnglesToMatrix(0.2f, DegreesToRadians(-90), 0.0f, matrix);
    // The next float above 1 is outside the range of the arcsine, which would give NaN; the angle
    // must still come out as -90.
    matrix[8] = std::nextafter(1.0f, 2.0f);
    float ax, ay, az;
    MatrixToEulerAngles(matrix, ax, ay, az);
    EXPECT_TRUE(std::isfinite(ax) && std::isfinite(ay) && std::isfinite(az));
    EXPECT_NEAR(-90.0f, RadiansToDegrees(ay), 1e-4);
}

} // namespace
