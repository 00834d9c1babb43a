/*
 * Covers the OpenGL extension of the script engine, from its registration to calls that reach the
 * driver. The first fixture needs no context: its tests enable the extension and compare the
 * engine's types, properties and functions with the binding's own tables. The second makes a
 * context current before it enables the extension, then lets scripts change OpenGL state and reads
 * that state back with direct calls. Registration order matters, because entries are found by
 * counting back from the end of the engine's lists.
 */
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Scripting/AngelScriptEngine/CASEngine.h"
#include "Zolva/Scripting/AngelScriptEngine/OpenGL/OpenGLScriptConstants.h"
#include "Zolva/Scripting/AngelScriptEngine/OpenGL/OpenGLScriptFunctions.h"
#include "Zolva/Scripting/AngelScriptEngine/OpenGL/RegisterOpenGLBinding.h"

#include "../../../GUI/OpenGL/GLContextFixture.h"

#include <angelscript.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

using Zolva::AngelScriptEngine::CASEngine;
using Zolva::Core::IMessageLog;

// Joins the records, one per line, as extra text for failed expectations.
std::string OpenGLBindingLog(const Zolva::CoreUtilities::CMemMessageLog& log)
{
    std::string all;
    for (int i = 0; i < log.GetRecordCount(); ++i)
        all += std::string(log.GetRecord(i).m_Text.GetString()) + "\n";
    return all;
}

// An engine with the extension enabled; registration needs no OpenGL context.
class RegisterOpenGLBindingTest : public ::testing::Test
{
protected:
    // The extension is left to the tests, so that the first can look at the engine without it. The
    // log is attached after Initialize and collects what follows.
    void SetUp() override
    {
        ASSERT_TRUE(m_Engine.Initialize(nullptr));
        m_Engine.SetMessageLog(&m_Log);
    }

    // The value of a script expression of type uint.
    unsigned int UIntOf(const std::string& expression)
    {
        // A start value that no tested constant has, so a run that wrote nothing cannot pass for a
        // result such as 0.
        unsigned int value = 0xDEADBEEFu;
        EXPECT_TRUE(m_Engine.ExecuteText(("return " + expression + ";").c_str(), &value,
                                         AngelScript::asTYPEID_UINT32, nullptr))
            << expression << "\n" << OpenGLBindingLog(m_Log);
        return value;
    }

    // Declared before the engine and therefore destroyed after it, since the engine is given a
    // pointer to this log.
    Zolva::CoreUtilities::CMemMessageLog m_Log;
    CASEngine m_Engine;
};

// The answer depends on finding AS_MAX_PORTABILITY among the options, wherever it stands. An empty
// or null option text counts as a library with native calls.
TEST(OpenGLBindingLibraryTest, NativeCallsExceptInAMaximumPortabilityBuild)
{
    const struct
    {
        const char* m_Options;
        bool m_Native;
    } cases[] = {
        {" AS_64BIT_PTR AS_LINUX AS_X64_GCC ", true},
        {"", true},
        {nullptr, true},
        {"AS_MAX_PORTABILITY", false},
        {" AS_64BIT_PTR AS_MAX_PORTABILITY AS_LINUX ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.m_Native, Zolva::AngelScriptEngine::ScriptLibraryCallsNativeFunctions(c.m_Options))
            << (c.m_Options ? c.m_Options : "(null)");
    // This machine's library calls native functions, so the binding registers.
    EXPECT_TRUE(Zolva::AngelScriptEngine::ScriptLibraryCallsNativeFunctions(AngelScript::asGetLibraryOptions()));
}

TEST_F(RegisterOpenGLBindingTest, TheExtensionIsEnabledOnceAndByItsExactName)
{
    // Case and trailing blanks matter, and null is refused like an unknown name.
    EXPECT_FALSE(m_Engine.EnableExtension("opengl"));
    EXPECT_FALSE(m_Engine.EnableExtension("OpenGL "));
    EXPECT_FALSE(m_Engine.EnableExtension(nullptr));
    // Before the extension is enabled, neither the type nor the constant is known, so this does
    // not compile. The log is then cleared, so that the later count of 0 covers the registration
    // alone.
    EXPECT_FALSE(m_Engine.ExecuteText("GLenum e = GL_TEXTURE_2D;", nullptr));
    m_Log.Clear();

    // The engine has functions of its own, so the test compares the difference: 183 from the table
    // and 4 array calls, 187 together.
    const AngelScript::asUINT functionsBefore = m_Engine.GetScriptEngine()->GetGlobalFunctionCount();
    EXPECT_TRUE(m_Engine.EnableExtension("OpenGL"));
    const AngelScript::asUINT functionsAfter = m_Engine.GetScriptEngine()->GetGlobalFunctionCount();
    EXPECT_EQ(183u + 4u, functionsAfter - functionsBefore);
    // Enabling it a second time answers false and adds nothing.
    EXPECT_FALSE(m_Engine.EnableExtension("OpenGL"));
    EXPECT_EQ(functionsAfter, m_Engine.GetScriptEngine()->GetGlobalFunctionCount());
    // The registration reported no failure.
    EXPECT_EQ(0, m_Log.GetRecordCount()) << OpenGLBindingLog(m_Log);

    // A new engine starts without it.
    ASSERT_TRUE(m_Engine.Initialize(nullptr));
    EXPECT_TRUE(m_Engine.EnableExtension("OpenGL"));
}

TEST_F(RegisterOpenGLBindingTest, RegistersTheTypesConstantsAndFunctionsInOrder)
{
    ASSERT_TRUE(m_Engine.EnableExtension("OpenGL"));
    AngelScript::asIScriptEngine* engine = m_Engine.GetScriptEngine();

    // A typedef in AngelScript is another name for a primitive type, so both names must give the
    // same type id.
    const char* const typedefs[][2] = {
        {"GLenum", "uint"},     {"GLboolean", "uint8"}, {"GLbitfield", "uint"}, {"GLbyte", "int8"},
        {"GLshort", "int16"},   {"GLint", "int"},       {"GLsizei", "int"},     {"GLubyte", "uint8"},
        {"GLushort", "uint16"}, {"GLuint", "uint"},     {"GLfloat", "float"},   {"GLclampf", "float"},
        {"GLdouble", "double"}, {"GLclampd", "double"},
    };
    for (const auto& definition : typedefs)
        EXPECT_EQ(engine->GetTypeIdByDecl(definition[1]), engine->GetTypeIdByDecl(definition[0])) << definition[0];

    // Constants: 572 read-only properties, in order after those of the engine itself.
    std::size_t count = 0;
    const Zolva::AngelScriptEngine::SOpenGLScriptConstant* constants =
        Zolva::AngelScriptEngine::GetOpenGLScriptConstants(count);
    ASSERT_EQ(572u, count);
    const AngelScript::asUINT properties = engine->GetGlobalPropertyCount();
    // Also protects the index below: with fewer properties than constants the unsigned subtraction
    // would wrap around.
    ASSERT_GE(properties, 572u);
    int bitfields = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const char* name = nullptr;
        int typeId = 0;
        bool isConst = false;
        void* address = nullptr;
        // The constants were registered last. With 580 properties in all, for example, constant 0
        // would be at index 8 and constant 571 at index 579.
        engine->GetGlobalPropertyByIndex(static_cast<AngelScript::asUINT>(properties - count + i), &name, nullptr,
                                         &typeId, &isConst, nullptr, &address);
        EXPECT_STREQ(constants[i].m_Name, name);
        EXPECT_TRUE(isConst) << name;
        // GLbitfield and GLenum are both uint and share one type id; the sum of the flags, checked
        // after the loop, covers the difference between them.
        EXPECT_EQ(engine->GetTypeIdByDecl(constants[i].m_Bitfield ? "GLbitfield" : "GLenum"), typeId) << name;
        // The property refers to the table entry itself and not to a copy, so the table has to
        // stay in place as long as the engine uses it.
        EXPECT_EQ(&constants[i].m_Value, address) << name;
        bitfields += constants[i].m_Bitfield ? 1 : 0;
    }
    EXPECT_EQ(22, bitfields);
    // The first and last names pin both ends of the table.
    EXPECT_STREQ("GL_VERSION_1_1", constants[0].m_Name);
    EXPECT_STREQ("GL_TEXTURE_COMPONENTS", constants[count - 1].m_Name);

    // Functions: 183 with the declaration texts (trailing blank included), then the four array calls.
    const Zolva::AngelScriptEngine::SOpenGLScriptFunction* functions =
        Zolva::AngelScriptEngine::GetOpenGLScriptFunctions(count);
    ASSERT_EQ(183u, count);
    // The four array calls occupy the last four places, total - 4 to total - 1. The table
    // functions lie before them, from total - 187 to total - 5.
    const AngelScript::asUINT total = engine->GetGlobalFunctionCount();
    std::set<std::string> names;
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::string declaration = functions[i].m_Declaration;
        EXPECT_EQ(' ', declaration.back()) << declaration;
        AngelScript::asIScriptFunction* registered =
            engine->GetGlobalFunctionByIndex(static_cast<AngelScript::asUINT>(total - 4 - count + i));
        ASSERT_NE(nullptr, registered);
        // Looking the function up by its declaration must give the very object found by index, so
        // order and signature are checked together.
        EXPECT_EQ(registered, engine->GetGlobalFunctionByDecl(declaration.c_str())) << declaration;
        names.insert(registered->GetName());
    }
    // As many names as functions: none of them is an overload of another.
    EXPECT_EQ(183u, names.size());
    EXPECT_STREQ("void glAccum (GLenum op, GLfloat value) ", functions[0].m_Declaration);
    EXPECT_STREQ("void glViewport (GLint x, GLint y, GLsizei width, GLsizei height) ",
                 functions[count - 1].m_Declaration);
    const char* const returning[] = {"GLuint glGenLists (GLsizei range) ", "GLenum glGetError (void) ",
                                     "GLboolean glIsEnabled (GLenum cap) ", "GLboolean glIsList (GLuint list) ",
                                     "GLboolean glIsTexture (GLuint texture) ", "GLint glRenderMode (GLenum mode) "};
    // First counted up for each of the six declarations found in the table, then down for each one
    // that does not begin with "void ". It ends at 0 only if the six are the whole set of
    // functions with a result.
    int found = 0;
    for (std::size_t i = 0; i < count; ++i)
        for (const char* declaration : returning)
            found += std::strcmp(declaration, functions[i].m_Declaration) == 0 ? 1 : 0;
    EXPECT_EQ(6, found);
    for (std::size_t i = 0; i < count; ++i)
        if (std::strncmp(functions[i].m_Declaration, "void ", 5) != 0)
            --found;
    EXPECT_EQ(0, found) << "only those six return a value";

    const char* const arrayCalls[] = {"glLightfv", "glLightiv", "glMaterialfv", "glMaterialiv"};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(arrayCalls[i], engine->GetGlobalFunctionByIndex(total - 4 + i)->GetName());
}

TEST_F(RegisterOpenGLBindingTest, ConstantsReadTheirOpenGLValues)
{
    // Values are read through a script, so type and value are tested together. The one with all 32
    // bits set needs the unsigned type.
    ASSERT_TRUE(m_Engine.EnableExtension("OpenGL"));
    const struct
    {
        const char* m_Name;
        unsigned int m_Value;
    } cases[] = {
        {"GL_TEXTURE_2D", 0x0DE1},      {"GL_ALL_ATTRIB_BITS", 0x000FFFFF},
        {"GL_POINTS", 0},               {"GL_ZERO", 0},
        {"GL_FALSE", 0},                {"GL_NONE", 0},
        {"GL_NO_ERROR", 0},             {"GL_TRUE", 1},
        {"GL_VERSION_1_1", 1},          {"GL_EXT_vertex_array", 1},
        {"GL_EXT_bgra", 1},             {"GL_EXT_paletted_texture", 1},
        {"GL_CLIENT_ALL_ATTRIB_BITS", 0xFFFFFFFF}, {"GL_LOGIC_OP", 0x0BF1},
        {"GL_TEXTURE_COMPONENTS", 0x1003}, {"GL_VERTEX_ARRAY_EXT", 0x8074},
        {"GL_VERTEX_ARRAY_COUNT_EXT", 0x807D}, {"GL_SCISSOR_BIT", 0x00080000},
        {"GL_CLIENT_VERTEX_ARRAY_BIT", 0x00000002}, {"GL_BGRA_EXT", 0x80E1},
        {"GL_COLOR_INDEX16_EXT", 0x80E7}, {"GL_LIGHT0", 0x4000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.m_Value, UIntOf(c.m_Name)) << c.m_Name;
    // Read-only.
    EXPECT_FALSE(m_Engine.ExecuteText("GL_TEXTURE_2D = 1;", nullptr));
    EXPECT_EQ(0x0DE1u, UIntOf("GL_TEXTURE_2D"));
}

// Calls into OpenGL with the fixture's context current.
class OpenGLBindingCallsTest : public OpenGLTest::CGLContextFixture
{
protected:
    // The base comes first, as it provides the context that the OpenGL calls of the tests need.
    void SetUp() override
    {
        OpenGLTest::CGLContextFixture::SetUp();
        ASSERT_TRUE(m_Engine.Initialize(nullptr));
        m_Engine.SetMessageLog(&m_Log);
        ASSERT_TRUE(m_Engine.EnableExtension("OpenGL"));
    }

    // Same order as in the fixture above: the log has to outlive the engine.
    Zolva::CoreUtilities::CMemMessageLog m_Log;
    CASEngine m_Engine;
};

TEST_F(OpenGLBindingCallsTest, ScriptsChangeTheCurrentContextsState)
{
    // Neither 0 nor 1, so both answers must have been written by the script. The receiver is a
    // uint8 because GLboolean is one in scripts.
    uint8_t enabled = 7;
    ASSERT_TRUE(m_Engine.ExecuteText("glDisable(GL_DEPTH_TEST); return glIsEnabled(GL_DEPTH_TEST);", &enabled,
                                     AngelScript::asTYPEID_UINT8, nullptr))
        << OpenGLBindingLog(m_Log);
    EXPECT_EQ(0, enabled);
    // The direct call asks the same context and confirms that the script's call took effect there.
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    ASSERT_TRUE(m_Engine.ExecuteText("glEnable(GL_DEPTH_TEST); return glIsEnabled(GL_DEPTH_TEST);", &enabled,
                                     AngelScript::asTYPEID_UINT8, nullptr));
    EXPECT_EQ(1, enabled);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));

    // A GLboolean is a uint8 in scripts: 0 or 1, and compares as a number.
    bool answer = false;
    ASSERT_TRUE(m_Engine.ExecuteText("GLboolean b = glIsEnabled(GL_DEPTH_TEST); uint8 u = b; return u == 1 && b == 1;",
                                     &answer, AngelScript::asTYPEID_BOOL, nullptr));
    EXPECT_TRUE(answer);

    // Floats, doubles and the error query.
    ASSERT_TRUE(m_Engine.ExecuteText("glClearColor(0.25f, 0.5f, 0.75f, 1.0f); glLineWidth(3.0f);"
                                     "glMatrixMode(GL_MODELVIEW); glLoadIdentity(); glTranslated(1.0, 2.0, 3.0);",
                                     nullptr));
    GLfloat color[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, color);
    // These fractions are exact in binary, so they can be compared without a tolerance.
    EXPECT_EQ(0.25f, color[0]);
    EXPECT_EQ(0.75f, color[2]);
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(3.0f, width);
    GLdouble matrix[16] = {};
    glGetDoublev(GL_MODELVIEW_MATRIX, matrix);
    // OpenGL stores matrices by column, which puts the translation (1, 2, 3) at elements 12 to 14.
    // The identity was loaded first, so no earlier transformation is mixed in.
    EXPECT_EQ(1.0, matrix[12]);
    EXPECT_EQ(3.0, matrix[14]);

    unsigned int error = 1;
    // 0xFFFF is no capability, so OpenGL records an error and keeps it until it is read. The first
    // query returns and clears it, and the second therefore gives 0.
    ASSERT_TRUE(m_Engine.ExecuteText("glEnable(0xFFFF); return glGetError();", &error, AngelScript::asTYPEID_UINT32,
                                     nullptr));
    EXPECT_EQ(static_cast<unsigned int>(GL_INVALID_ENUM), error);
    ASSERT_TRUE(m_Engine.ExecuteText("return glGetError();", &error, AngelScript::asTYPEID_UINT32, nullptr));
    EXPECT_EQ(0u, error);
}

TEST_F(OpenGLBindingCallsTest, ArrayCallsSetVectorsAndRefuseShortArrays)
{
    // A diffuse colour takes four values, while shininess takes one, so an array of a single
    // element is long enough there.
    ASSERT_TRUE(m_Engine.ExecuteText("array<GLfloat> d = {0.5f, 0.25f, 1, 1}; glLightfv(GL_LIGHT1, GL_DIFFUSE, d);"
                                     "array<GLint> s = {0}; glMaterialiv(GL_FRONT, GL_SHININESS, s);",
                                     nullptr))
        << OpenGLBindingLog(m_Log);
    GLfloat diffuse[4] = {};
    glGetLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
    EXPECT_EQ(0.5f, diffuse[0]);
    EXPECT_EQ(0.25f, diffuse[1]);

    // Too short for a colour: a script exception, logged, and OpenGL keeps its value.
    EXPECT_FALSE(m_Engine.ExecuteText("array<GLfloat> d = {9, 9}; glLightfv(GL_LIGHT1, GL_DIFFUSE, d);", nullptr));
    ASSERT_EQ(1, m_Log.GetRecordCount()) << OpenGLBindingLog(m_Log);
    EXPECT_EQ(0, std::string(m_Log.GetRecord(0).m_Text.GetString()).find("Exception: ")) << OpenGLBindingLog(m_Log);
    // Still 0.5 and not 9: the array was refused before OpenGL received it.
    glGetLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
    EXPECT_EQ(0.5f, diffuse[0]);
    // An empty array is refused in the same way by the integer call, which adds the second record.
    EXPECT_FALSE(m_Engine.ExecuteText("array<GLint> e; glMaterialiv(GL_FRONT, GL_AMBIENT, e);", nullptr));
    EXPECT_EQ(2, m_Log.GetRecordCount());
}

} // namespace
