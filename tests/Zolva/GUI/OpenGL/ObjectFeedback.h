#pragma once

// The points, lines and polygons that a 3D object sends to OpenGL, with their colours, captured in feedback mode
// under identity matrices (optionally scaled), in the coordinates the object gave.

#include <OpenGL/gl.h>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace OpenGLTest {

struct SFeedbackVertex
{
    std::array<float, 3> m_Position;
    std::array<float, 4> m_Color;
};

struct SFeedbackPrimitive
{
    enum EKind
    {
        Point,
        Line,
        Polygon
    };
    EKind m_Kind;
    std::vector<SFeedbackVertex> m_Vertices;
};

// Runs draw() in feedback mode (a 2 x 2 viewport, identity projection, the modelview scaled by scale, so that
// coordinates up to 1 / scale stay inside the view volume) and reads back what it drew.
template <class F>
std::vector<SFeedbackPrimitive> CaptureFeedback(F draw, float scale = 1.0f, size_t capacity = 1u << 20)
{
    glViewport(0, 0, 2, 2);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glScalef(scale, scale, scale);
    std::vector<GLfloat> buffer(capacity);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint count = glRenderMode(GL_RENDER);
    glLoadIdentity();
    EXPECT_GE(count, 0) << "feedback buffer overflow";
    std::vector<SFeedbackPrimitive> primitives;
    auto vertexAt = [&](GLint i) {
        const GLfloat* v = &buffer[static_cast<size_t>(i)];
        SFeedbackVertex vertex;
        // Window coordinates x + 1, y + 1, (z + 1) / 2 back to the object's, undoing the scale.
        vertex.m_Position = {(v[0] - 1) / scale, (v[1] - 1) / scale, (v[2] * 2 - 1) / scale};
        vertex.m_Color = {v[3], v[4], v[5], v[6]};
        return vertex;
    };
    const GLint stride = 7;
    for (GLint i = 0; i < count;)
    {
        const GLfloat token = buffer[static_cast<size_t>(i++)];
        SFeedbackPrimitive primitive;
        GLint vertices = 0;
        if (token == GL_POINT_TOKEN)
        {
            primitive.m_Kind = SFeedbackPrimitive::Point;
            vertices = 1;
        }
        else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN)
        {
            primitive.m_Kind = SFeedbackPrimitive::Line;
            vertices = 2;
        }
        else if (token == GL_POLYGON_TOKEN)
        {
            primitive.m_Kind = SFeedbackPrimitive::Polygon;
            vertices = static_cast<GLint>(buffer[static_cast<size_t>(i++)]);
        }
        else
        {
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
        for (GLint k = 0; k < vertices; ++k, i += stride)
            primitive.m_Vertices.push_back(vertexAt(i));
        primitives.push_back(primitive);
    }
    return primitives;
}

} // namespace OpenGLTest
