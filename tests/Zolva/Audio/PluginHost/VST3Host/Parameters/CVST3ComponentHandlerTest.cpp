/*
 * Checks the handler a plug-in calls back into: which interfaces it answers, what its calls
 * return, and how its lifetime is counted. It is built without a parameter adapter, so the edit
 * calls also show that a missing adapter is tolerated.
 */
#include <gtest/gtest.h>

#include "VST3/IComponentHandler3.h"
#include "VST3/IPlugFrame.h"
#include "Zolva/Audio/PluginHost/VST3Host/Parameters/CVST3ComponentHandler.h"

using Zolva::Audio::VST3Host::CVST3ComponentHandler;

TEST(CVST3ComponentHandler, AnswersItsInterfacesWithAReference)
{
    CVST3ComponentHandler* handler = new CVST3ComponentHandler(nullptr);
    struct Case
    {
        const char* name;
        const char* iid;
        void* expected;
    };
    // Each cast may give a different address inside the same object, so the query must return the
    // matching part and not merely the handler's own address.
    const Case cases[] = {
        {"IComponentHandler", ::VST3::IComponentHandler::iid, static_cast<::VST3::IComponentHandler*>(handler)},
        {"IComponentHandler2", ::VST3::IComponentHandler2::iid, static_cast<::VST3::IComponentHandler2*>(handler)},
        {"IUnitHandler", ::VST3::IUnitHandler::iid, static_cast<::VST3::IUnitHandler*>(handler)},
        {"FUnknown", ::VST3::FUnknown::iid,
         static_cast<Zolva::Audio::VST3Host::VST3FUnknown*>(handler)},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        void* object = nullptr;
        ASSERT_EQ(::VST3::kResultOk, handler->queryInterface(test.iid, &object));
        EXPECT_EQ(test.expected, object);
        // One reference remains, the creator's, which proves that the query added exactly one.
        EXPECT_EQ(1u, static_cast<::VST3::FUnknown*>(object)->release());
    }
    // Starts as a non-null value so that the check below can tell that a refused query writes
    // null.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(::VST3::kNoInterface, handler->queryInterface(::VST3::IComponentHandler3::iid, &object));
    EXPECT_EQ(nullptr, object);
    EXPECT_EQ(::VST3::kNoInterface, handler->queryInterface(::VST3::IPlugFrame::iid, &object));

    EXPECT_EQ(::VST3::kResultOk, handler->restartComponent(0x7FFFFFFF));
    EXPECT_EQ(::VST3::kResultOk, handler->notifyUnitSelection(3));
    EXPECT_EQ(::VST3::kResultOk, handler->notifyProgramListChange(1, 2));
    EXPECT_EQ(::VST3::kResultOk, handler->setDirty(true));
    EXPECT_EQ(::VST3::kResultOk, handler->startGroupEdit());
    EXPECT_EQ(::VST3::kResultOk, handler->finishGroupEdit());
    // Opening an editor on request is the one call here answered as not implemented.
    EXPECT_EQ(::VST3::kNotImplemented, handler->requestOpenEditor("editor"));
    EXPECT_EQ(::VST3::kResultOk, handler->beginEdit(1));
    EXPECT_EQ(::VST3::kResultOk, handler->performEdit(1, 0.5));
    EXPECT_EQ(::VST3::kResultOk, handler->endEdit(1));

    // The interfaces share one count: the release through another part deletes the handler (ASan checks).
    handler->addRef();
    static_cast<::VST3::IUnitHandler*>(handler)->release();
    EXPECT_EQ(0u, static_cast<::VST3::IComponentHandler2*>(handler)->release());
}
