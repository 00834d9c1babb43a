/*
 * Describes and creates the test module's objects from one fixed table of three classes. The
 * set-up in the shared module state is read on each listing call, so a test can change what an
 * existing factory reports. Listing and creation are separate: the set-up can shorten the list or
 * inflate its count, while createInstance goes by class id alone and still makes classes that are
 * not listed. Successful matches in createInstance and the factory's destruction go into the call
 * record.
 */
#include "TestModule/CVST3TestModuleFactory.h"
#include "VST3/ReferenceCount.h"

#include <cstdio>
#include <cstring>

#include "TestModule/CVST3TestModuleComponent.h"
#include "TestModule/CVST3TestModuleController.h"
#include "TestModule/VST3TestModuleState.h"
#include "VST3Plugin/VST3CallRecord.h"

namespace {

struct VST3TestClass
{
    VST3::TUID id;
    const char* category;
    const char* name;
};

// The order matters: createInstance picks rows by number, and row 1 must stay the controller for
// the list without audio classes.
const VST3TestClass kVST3TestClasses[] = {
    {VST3_TEST_COMPONENT_ID, VST3::kVstAudioEffectClass, "Test Effect"},
    {VST3_TEST_CONTROLLER_ID, VST3::kVstComponentControllerClass, "Test Effect Controller"},
    {VST3_TEST_SINGLE_ID, VST3::kVstAudioEffectClass, "Test Single Effect"},
};

} // namespace

CVST3TestModuleFactory::CVST3TestModuleFactory() : m_References(1) {}

CVST3TestModuleFactory::~CVST3TestModuleFactory() { VST3::GetVST3CallRecord().Add("factory.destroyed"); }

VST3::tresult CVST3TestModuleFactory::queryInterface(const VST3::TUID iid, void** object)
{
    // With plainFactory set, a query for IPluginFactory2 is refused although the object implements
    // it, which leaves the caller with the plain class info.
    const bool second = !GetVST3TestModuleState().setup.plainFactory && VST3::IdsEqual(iid, VST3::IPluginFactory2::iid);
    const bool found =
        VST3::IdsEqual(iid, VST3::IPluginFactory::iid) || second || VST3::IdsEqual(iid, VST3::FUnknown::iid);
    return VST3::AnswerInterface(found ? this : nullptr, object, m_References);
}

VST3::uint32 CVST3TestModuleFactory::addRef() { return ++m_References; }

VST3::uint32 CVST3TestModuleFactory::release()
{
    return VST3::ReleaseReference(m_References, [this] { delete this; });
}

VST3::tresult CVST3TestModuleFactory::getFactoryInfo(VST3::PFactoryInfo* info)
{
    if (!info)
        return VST3::kInvalidArgument;
    std::memset(info, 0, sizeof(*info));
    std::snprintf(info->vendor, sizeof(info->vendor), "%s", "Test Vendor");
    return VST3::kResultOk;
}

namespace {

// The classes that can be read: without audio-module classes only the controller class.
int VST3TestClassesKept() { return GetVST3TestModuleState().setup.noAudioClasses ? 1 : 3; }

} // namespace

// The count set up, else the classes kept.
VST3::int32 CVST3TestModuleFactory::countClasses()
{
    const VST3TestModuleSetup& setup = GetVST3TestModuleState().setup;
    return setup.classCount > 0 ? setup.classCount : VST3TestClassesKept();
}

VST3::tresult CVST3TestModuleFactory::getClassInfo(VST3::int32 index, VST3::PClassInfo* info)
{
    // Counted before the checks, so refused reads count too; getClassInfo2 is counted through its
    // call of this method.
    ++GetVST3TestModuleState().setup.classInfoCalls;
    // The bound is the classes kept, not the answer of countClasses: with classCount 5 and all
    // classes kept, indexes 3 and 4 are refused.
    if (!info || index < 0 || index >= VST3TestClassesKept())
        return VST3::kInvalidArgument;
    // Only index 0 passes the check in this case, and it stands for row 1, the controller.
    if (GetVST3TestModuleState().setup.noAudioClasses)
        index = 1;
    std::memset(info, 0, sizeof(*info));
    std::memcpy(info->cid, kVST3TestClasses[index].id, sizeof(VST3::TUID));
    info->cardinality = 0x7FFFFFFF;
    std::snprintf(info->category, sizeof(info->category), "%s", kVST3TestClasses[index].category);
    std::snprintf(info->name, sizeof(info->name), "%s", kVST3TestClasses[index].name);
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleFactory::getClassInfo2(VST3::int32 index, VST3::PClassInfo2* info)
{
    VST3::PClassInfo plain;
    VST3::tresult result = getClassInfo(index, &plain);
    if (result != VST3::kResultOk)
        return result;
    std::memset(info, 0, sizeof(*info));
    std::memcpy(info->cid, plain.cid, sizeof(VST3::TUID));
    info->cardinality = plain.cardinality;
    // Whole arrays are copied, including the bytes after the text, which getClassInfo has zeroed.
    std::memcpy(info->category, plain.category, sizeof(info->category));
    std::memcpy(info->name, plain.name, sizeof(info->name));
    std::snprintf(info->vendor, sizeof(info->vendor), "%s", "Test Vendor");
    std::snprintf(info->version, sizeof(info->version), "%s", "1.0.0");
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleFactory::createInstance(VST3::FIDString cid, VST3::FIDString iid, void** object)
{
    if (!cid || !iid || !object)
        return VST3::kInvalidArgument;
    *object = nullptr;
    // Each object is converted through one named base, because the controller inherits from
    // several interfaces and a direct conversion would be ambiguous.
    VST3::FUnknown* created = nullptr;
    if (VST3::IdsEqual(cid, kVST3TestClasses[0].id))
        created = static_cast<VST3::IComponent*>(new CVST3TestModuleComponent(false));
    else if (VST3::IdsEqual(cid, kVST3TestClasses[1].id))
        created = static_cast<VST3::IEditController*>(new CVST3TestModuleController());
    else if (VST3::IdsEqual(cid, kVST3TestClasses[2].id))
        created = static_cast<VST3::IComponent*>(new CVST3TestModuleComponent(true));
    if (!created)
        return VST3::kInvalidArgument;
    VST3::GetVST3CallRecord().Add("factory.createInstance");
    // The query comes before the release, so the object lives on only through a reference the
    // caller received; a refused interface leaves it none.
    VST3::tresult result = created->queryInterface(iid, object);
    created->release();
    return result;
}
