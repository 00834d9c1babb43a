#pragma once

// A current OpenGL context of the stand-in without a view (a one-pixel buffer), for tests that read OpenGL's
// state or capture what is drawn in feedback mode.

#include <AppKit/NSOpenGL.h>
#include <CocoaStandIn/MessageSend.h>
#include <OpenGL/gl.h>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace OpenGLTest {

class CGLContextFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const NSOpenGLPixelFormatAttribute attributes[] = {NSOpenGLPFADoubleBuffer, NSOpenGLPFADepthSize, 24, 0};
        const id format = ObjCSend<id, const NSOpenGLPixelFormatAttribute*>(
            ObjCSend(objc_getClass("NSOpenGLPixelFormat"), "alloc"), "initWithAttributes:", attributes);
        m_Context = ObjCSend<id, id, id>(ObjCSend(objc_getClass("NSOpenGLContext"), "alloc"),
                                         "initWithFormat:shareContext:", format, nil);
        ObjCSend<void>(format, "release");
        ASSERT_NE(nil, m_Context);
        ObjCSend<void>(m_Context, "makeCurrentContext");
    }
    void TearDown() override
    {
        ObjCSend<void>(objc_getClass("NSOpenGLContext"), "clearCurrentContext");
        ObjCSend<void>(m_Context, "release");
    }

    // One line as drawn, in the coordinates given to OpenGL (identity matrices and a 2 x 2 viewport make the
    // window coordinates of feedback mode x + 1, y + 1 and (z + 1) / 2).
    struct SLine
    {
        std::array<float, 3> m_From;
        std::array<float, 3> m_To;
    };

    // The lines that draw() sends to OpenGL.
    template <class F>
    std::vector<SLine> CaptureLines(F draw)
    {
        glViewport(0, 0, 2, 2);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        std::vector<GLfloat> buffer(1 << 16);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        draw();
        const GLint count = glRenderMode(GL_RENDER);
        EXPECT_GE(count, 0) << "feedback buffer overflow";
        std::vector<SLine> lines;
        for (GLint i = 0; i + 7 <= count; i += 7)
        {
            const GLfloat token = buffer[static_cast<size_t>(i)];
            if (token != GL_LINE_TOKEN && token != GL_LINE_RESET_TOKEN)
            {
                ADD_FAILURE() << "unexpected feedback token " << token;
                break;
            }
            const GLfloat* v = &buffer[static_cast<size_t>(i) + 1];
            lines.push_back(SLine{{v[0] - 1, v[1] - 1, v[2] * 2 - 1}, {v[3] - 1, v[4] - 1, v[5] * 2 - 1}});
        }
        return lines;
    }

    id m_Context = nil;
};

} // namespace OpenGLTest
