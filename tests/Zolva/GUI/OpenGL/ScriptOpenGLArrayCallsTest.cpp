/*
 * Runs small AngelScript programs that pass arrays to the OpenGL light and material calls, then
 * reads the OpenGL state back to see what arrived. The fixture builds a fresh engine for each
 * test, and Run wraps statements in a function, compiles and executes it, and turns the outcome
 * into a text that the tests compare. One test checks that arrays of the right length reach OpenGL
 * unchanged. The other checks that short arrays and foreign parameter names raise a script
 * exception and leave the state as it was.
 */
#include "Zolva/GUI/OpenGL/ScriptOpenGLArrayCalls.h"

#include "GLContextFixture.h"

#include <angelscript.h>
#include <angelscript/scriptarray.h>

#include <string>

namespace {

using namespace AngelScript;

// A script engine with the array add-on, the OpenGL type names and the four adapters, as the script OpenGL
// binding registers them; scripts run with the fixture's OpenGL context current.
class ScriptOpenGLArrayCallsTest : public OpenGLTest::CGLContextFixture
{
protected:
    void SetUp() override
    {
        // The OpenGL context comes first, because scripts started by Run call OpenGL directly.
        OpenGLTest::CGLContextFixture::SetUp();
        m_Engine = asCreateScriptEngine();
        ASSERT_NE(nullptr, m_Engine);
        // The array type and the typedefs go in before the functions: AngelScript parses a
        // declaration while registering it and refuses one that names an unknown type.
        RegisterScriptArray(m_Engine, true);
        ASSERT_GE(m_Engine->RegisterTypedef("GLenum", "uint"), 0);
        ASSERT_GE(m_Engine->RegisterTypedef("GLfloat", "float"), 0);
        ASSERT_GE(m_Engine->RegisterTypedef("GLint", "int"), 0);
        std::size_t count = 0;
        const Zolva::GUI::OpenGL::SScriptOpenGLArrayCall* calls = Zolva::GUI::OpenGL::GetScriptOpenGLArrayCalls(count);
        ASSERT_EQ(4u, count);
        // A negative result means the declaration was refused; the message then shows which one.
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_GE(m_Engine->RegisterGlobalFunction(calls[i].m_Declaration, asFUNCTION(calls[i].m_Function),
                                                       asCALL_CDECL),
                      0)
                << calls[i].m_Declaration;
    }
    void TearDown() override
    {
        // Google Test runs TearDown even when an ASSERT stopped SetUp, so the engine may still be
        // null here.
        if (m_Engine)
            m_Engine->ShutDownAndRelease();
        OpenGLTest::CGLContextFixture::TearDown();
    }

    // Runs the statements; answers the exception text, empty when the script finished.
    std::string Run(const std::string& statements)
    {
        // Replaces the module of an earlier Run, so that a second run function does not clash with
        // the first.
        asIScriptModule* module = m_Engine->GetModule("test", asGM_ALWAYS_CREATE);
        const std::string code = "void run() { " + statements + " }";
        EXPECT_GE(module->AddScriptSection("test", code.c_str(), code.size()), 0);
        // A compile error comes back as a text that matches neither the empty string nor an
        // expected exception, so the calling test fails.
        if (module->Build() < 0)
            return "build failed";
        asIScriptContext* context = m_Engine->CreateContext();
        context->Prepare(module->GetFunctionByDecl("void run()"));
        const int result = context->Execute();
        std::string exception;
        // The text is copied into the string before the context that holds it is released.
        if (result == asEXECUTION_EXCEPTION)
            exception = context->GetExceptionString();
        else if (result != asEXECUTION_FINISHED)
            exception = "did not finish";
        context->Release();
        return exception;
    }

    asIScriptEngine* m_Engine = nullptr;
};

// GL_LIGHT0 0x4000; GL_AMBIENT 0x1200, GL_DIFFUSE 0x1201, GL_POSITION 0x1203, GL_SPOT_DIRECTION 0x1204,
// GL_SPOT_CUTOFF 0x1206; GL_FRONT 0x0404; GL_EMISSION 0x1600, GL_SHININESS 0x1601.
TEST_F(ScriptOpenGLArrayCallsTest, FourElementArraysSetLightAndMaterialVectors)
{
    // OpenGL transforms a light position by the modelview matrix current at the time of the call;
    // with the identity, (1, 2, 3, 4) reads back unchanged.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    EXPECT_EQ("", Run("array<GLfloat> p = {1, 2, 3, 4}; glLightfv(0x4000, 0x1203, p);"));
    float values[4] = {};
    glGetLightfv(GL_LIGHT0, GL_POSITION, values);
    EXPECT_EQ(1.0f, values[0]);
    EXPECT_EQ(2.0f, values[1]);
    EXPECT_EQ(3.0f, values[2]);
    EXPECT_EQ(4.0f, values[3]);

    // Each name takes its own number of elements: three for the spot direction, one for the
    // cutoff, four for the emission and one for the shininess. The numbers are within OpenGL's
    // limits, a cutoff up to 90 and a shininess up to 128, and the fractions are exact in binary,
    // so they can be compared for equality.
    EXPECT_EQ("", Run("array<GLfloat> d = {0, 0, -1}; glLightfv(0x4000, 0x1204, d);"
                      "array<GLint> c = {45}; glLightiv(0x4000, 0x1206, c);"
                      "array<GLfloat> e = {0.25, 0.5, 0.75, 1}; glMaterialfv(0x0404, 0x1600, e);"
                      "array<GLint> s = {64}; glMaterialiv(0x0404, 0x1601, s);"));
    glGetLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, values);
    EXPECT_EQ(-1.0f, values[2]);
    glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, values);
    EXPECT_EQ(45.0f, values[0]);
    glGetMaterialfv(GL_FRONT, GL_EMISSION, values);
    EXPECT_EQ(0.5f, values[1]);
    glGetMaterialfv(GL_FRONT, GL_SHININESS, values);
    EXPECT_EQ(64.0f, values[0]);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(ScriptOpenGLArrayCallsTest, ArraysTooShortAndUnknownNamesRaiseAndCallNothing)
{
    struct SCase
    {
        const char* m_Statements;
        const char* m_Exception;
    };
    // The first six arrays are too short for their name, such as three elements for a diffuse
    // colour that needs four. The last two are long enough but use a material name on a light and
    // a light name on a material.
    const SCase cases[] = {
        {"array<GLfloat> a; glLightfv(0x4000, 0x1203, a);", "Index out of bounds"},
        {"array<GLint> a; glLightiv(0x4000, 0x1200, a);", "Index out of bounds"},
        {"array<GLfloat> a = {9, 9, 9}; glLightfv(0x4000, 0x1201, a);", "Index out of bounds"},
        {"array<GLfloat> a = {9, 9}; glLightfv(0x4000, 0x1204, a);", "Index out of bounds"},
        {"array<GLfloat> a; glMaterialfv(0x0404, 0x1601, a);", "Index out of bounds"},
        {"array<GLint> a = {9, 9, 9}; glMaterialiv(0x0404, 0x1600, a);", "Index out of bounds"},
        {"array<GLfloat> a = {9, 9, 9, 9}; glLightfv(0x4000, 0x1600, a);", "Unknown OpenGL parameter name"},
        {"array<GLfloat> a = {9, 9, 9, 9}; glMaterialfv(0x0404, 0x1203, a);", "Unknown OpenGL parameter name"},
    };
    for (const SCase& c : cases)
    {
        EXPECT_EQ(c.m_Exception, Run(c.m_Statements)) << c.m_Statements;
        float values[4] = {};
        // The values expected below are OpenGL's initial ones: position (0, 0, 1, 0), diffuse
        // white for light 0, and emission black. A 9 from a rejected array would show up here.
        glGetLightfv(GL_LIGHT0, GL_POSITION, values);
        EXPECT_EQ(0.0f, values[0]) << c.m_Statements;
        EXPECT_EQ(1.0f, values[2]) << c.m_Statements;
        glGetLightfv(GL_LIGHT0, GL_DIFFUSE, values);
        EXPECT_EQ(1.0f, values[0]) << c.m_Statements;
        glGetMaterialfv(GL_FRONT, GL_EMISSION, values);
        EXPECT_EQ(0.0f, values[0]) << c.m_Statements;
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError()) << c.m_Statements;
    }
}

} // namespace
