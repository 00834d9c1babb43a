// The registration of the twelve built-in action types with a model factory.

#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionTestSupport.h"

using namespace BuiltInActionTest;

TEST(BuiltInActions, EveryTypeMakesItsModelActionAndASecondRegistrationIsRefused)
{
    const char* const types[] = {"DisplayFileOpenDialog",   "DisplayFileSaveDialog", "DisplayFolderSelectDialog",
                                 "DisplayMessageBox",       "OpenUrl",               "OpenDirectory",
                                 "DisplayObjectLoadDialog", "DisplayObjectSaveDialog", "CopyObject",
                                 "PasteObject",             "LoadObject",            "SaveObject"};
    for (const char* type : types)
    {
        SCOPED_TRACE(type);
        // The constructor of the model registers the types, so each pass starts with exactly one
        // registration.
        SBuiltInModel m;
        // "act" has to be listed as required, because the pre-parse pass leaves out actions that
        // nothing asks for.
        ASSERT_TRUE(m.Load(std::string("<ACTION type='") + type + "' id='act'/>", {"act"}));
        EXPECT_NE(nullptr, m.Action("act"));
        EXPECT_TRUE(m.Errors().empty());
        // This is the second call on the same factory and has to return false.
        EXPECT_FALSE(Zolva::AppEngine::AddBuiltInCustomActionFactories(m.factory));
    }
}
