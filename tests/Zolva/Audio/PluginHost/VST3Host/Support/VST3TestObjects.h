#pragma once

#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "VST3/IAudioProcessor.h"
#include "VST3/IComponent.h"
#include "VST3/IEditController.h"
#include "VST3/IPlugView.h"

namespace ZolvaTest {

// Reference counting shared by the test objects: they live on the stack of the test, and the count shows that
// the host balances its references.
template <class Base>
class TVST3Counted : public Base
{
public:
    ::VST3::tresult queryInterface(const ::VST3::TUID iid, void** object) override
    {
        // Just two ids are answered: the interface given as Base, and FUnknown.
        if (::VST3::IdsEqual(iid, Base::iid) || ::VST3::IdsEqual(iid, ::VST3::FUnknown::iid))
        {
            *object = this;
            // A successful query hands out a reference that the caller must release, or the count
            // ends too high.
            addRef();
            return ::VST3::kResultOk;
        }
        *object = nullptr;
        return ::VST3::kNoInterface;
    }
    ::VST3::uint32 addRef() override { return ++m_References; }
    ::VST3::uint32 release() override { return --m_References; }

    // Starts at 1 for the test's own hold, so balanced use brings it back to 1. Reaching 0
    // destroys nothing.
    std::atomic<::VST3::uint32> m_References{1};
};

// One parameter of the test controller: plain range min..max, steps, flags.
struct VST3TestParameter
{
    ::VST3::ParamID id;
    // Must fit with its terminator in the 128 units of the info's title, so 127 code units at
    // most.
    std::u16string title;
    // Copied with its terminator too, so it has to fit in the info's units array.
    std::u16string units;
    int stepCount;
    double minimum;
    double maximum;
    int flags;
    // The current value, read and written by the normalized accessors; getParameterInfo does not
    // report it.
    double normalized;
};

// An edit controller with configurable parameters that records the calls made to it. Plain values map linearly
// onto minimum..maximum; texts are the plain value printed with "%g" and parsed back.
class CVST3TestController : public TVST3Counted<::VST3::IEditController>
{
public:
    ::VST3::tresult initialize(::VST3::FUnknown*) override { return ::VST3::kResultOk; }
    ::VST3::tresult terminate() override { return ::VST3::kResultOk; }
    ::VST3::tresult setComponentState(::VST3::IBStream*) override { return ::VST3::kResultOk; }
    ::VST3::tresult setState(::VST3::IBStream*) override { return ::VST3::kResultOk; }
    ::VST3::tresult getState(::VST3::IBStream*) override { return ::VST3::kResultOk; }
    ::VST3::int32 getParameterCount() override
    {
        // Lets a test announce more or fewer parameters than exist. getParameterInfo keeps
        // checking against the real table, so surplus indices fail there.
        return m_OverrideCount ? m_CountOverride : static_cast<int>(m_Parameters.size());
    }
    ::VST3::tresult getParameterInfo(::VST3::int32 index, ::VST3::ParameterInfo& info) override
    {
        // count() looks only for the key, so an index entered in m_FailingInfos with false fails
        // as well.
        if (index < 0 || index >= static_cast<int>(m_Parameters.size()) || m_FailingInfos.count(index))
            return ::VST3::kInvalidArgument;
        const VST3TestParameter& p = m_Parameters[index];
        info.id = p.id;
        // Clears the arrays first, so the units behind a short text are zero instead of leftovers
        // from the caller.
        std::memset(info.title, 0, sizeof(info.title));
        std::memset(info.units, 0, sizeof(info.units));
        // The title then has no terminator within its 128 units, which exercises readers that must
        // bound their scan.
        if (m_UnterminatedTitle)
            for (int i = 0; i < 128; ++i)
                info.title[i] = u'A';
        else
            std::memcpy(info.title, p.title.c_str(), (p.title.size() + 1) * sizeof(char16_t));
        std::memcpy(info.units, p.units.c_str(), (p.units.size() + 1) * sizeof(char16_t));
        info.stepCount = p.stepCount;
        // The same default for each parameter, independent of its current value: one holding 0.8
        // still reports 0.25.
        info.defaultNormalizedValue = 0.25;
        info.unitId = 0;
        info.flags = p.flags;
        return ::VST3::kResultOk;
    }
    ::VST3::tresult getParamStringByValue(::VST3::ParamID id, ::VST3::ParamValue value, ::VST3::String128 string) override
    {
        VST3TestParameter* p = Find(id);
        // The lookup result only confirms that the id exists; the mapping call below finds the
        // parameter again. With m_Texts off, both text conversions refuse known ids too.
        if (!p || !m_Texts)
            return ::VST3::kResultFalse;
        char text[64];
        std::snprintf(text, sizeof(text), "%g", normalizedParamToPlain(id, value));
        for (int i = 0;; ++i)
        {
            // Copies before testing, so the terminator reaches the output as well.
            string[i] = static_cast<char16_t>(text[i]);
            if (!text[i])
                break;
        }
        return ::VST3::kResultOk;
    }
    ::VST3::tresult getParamValueByString(::VST3::ParamID id, ::VST3::char16* string, ::VST3::ParamValue& value) override
    {
        VST3TestParameter* p = Find(id);
        if (!p || !m_Texts)
            return ::VST3::kResultFalse;
        std::string text;
        for (int i = 0; string[i]; ++i)
            text += static_cast<char>(string[i]);
        char* end = nullptr;
        double plain = std::strtod(text.c_str(), &end);
        // strtod leaves end at the first character it could not use, so "50%" is refused. An empty
        // text needs its own test, since *end is then the terminator and it would pass as 0. On
        // refusal, value is not written.
        if (text.empty() || *end)
            return ::VST3::kResultFalse;
        value = plainParamToNormalized(id, plain);
        return ::VST3::kResultOk;
    }
    ::VST3::ParamValue normalizedParamToPlain(::VST3::ParamID id, ::VST3::ParamValue value) override
    {
        VST3TestParameter* p = Find(id);
        // No clamping: on -10..10, 0.25 gives -5 and 1.5 gives 20. An unknown id gives 0.0, which
        // can also be a real plain value.
        return p ? p->minimum + value * (p->maximum - p->minimum) : 0.0;
    }
    ::VST3::ParamValue plainParamToNormalized(::VST3::ParamID id, ::VST3::ParamValue plain) override
    {
        VST3TestParameter* p = Find(id);
        // The inequality guards the division: a parameter with equal minimum and maximum maps to
        // 0.0 for any plain value.
        return p && p->maximum != p->minimum ? (plain - p->minimum) / (p->maximum - p->minimum) : 0.0;
    }
    ::VST3::ParamValue getParamNormalized(::VST3::ParamID id) override
    {
        VST3TestParameter* p = Find(id);
        return p ? p->normalized : 0.0;
    }
    ::VST3::tresult setParamNormalized(::VST3::ParamID id, ::VST3::ParamValue value) override
    {
        // Comes before the lookup so that a set on an unknown id, which returns kInvalidArgument,
        // still shows in the log.
        m_Sets.push_back(id);
        VST3TestParameter* p = Find(id);
        if (!p)
            return ::VST3::kInvalidArgument;
        p->normalized = value;
        // Called last, with the value already stored. The parameter pointer is not used
        // afterwards, so the callback may change the table.
        if (m_OnSet)
            m_OnSet(id, value);
        return ::VST3::kResultOk;
    }
    ::VST3::tresult setComponentHandler(::VST3::IComponentHandler*) override { return ::VST3::kResultOk; }
    ::VST3::IPlugView* createView(::VST3::FIDString) override { return nullptr; }

    // Linear search in which the first match wins, so a second parameter with the same id is
    // unreachable by id. The pointer refers into the vector and becomes invalid when the vector
    // reallocates.
    VST3TestParameter* Find(::VST3::ParamID id)
    {
        for (VST3TestParameter& p : m_Parameters)
            if (p.id == id)
                return &p;
        return nullptr;
    }

    std::vector<VST3TestParameter> m_Parameters;
    // Ids in call order, repeats included; the values are not logged.
    std::vector<::VST3::ParamID> m_Sets;
    std::map<int, bool> m_FailingInfos;
    std::function<void(::VST3::ParamID, double)> m_OnSet;
    bool m_OverrideCount = false;
    int m_CountOverride = 0;
    bool m_Texts = true;
    bool m_UnterminatedTitle = false;
};

// A view that supports "NSView" (unless told otherwise), reports a size before and another after attaching, and
// records its calls.
class CVST3TestView : public TVST3Counted<::VST3::IPlugView>
{
public:
    ::VST3::tresult isPlatformTypeSupported(::VST3::FIDString type) override
    {
        // The flag is tested first, so with it off even "NSView" is refused.
        return m_SupportsNSView && std::strcmp(type, ::VST3::kPlatformTypeNSView) == 0 ? ::VST3::kResultOk
                                                                                      : ::VST3::kResultFalse;
    }
    ::VST3::tresult attached(void* parent, ::VST3::FIDString) override
    {
        ++m_AttachedCalls;
        m_pParent = parent;
        // Only an accepted attach switches the size, by default from 400 by 300 to 420 by 310.
        // Call count and parent are updated either way.
        if (m_AttachResult == ::VST3::kResultOk)
            m_Size = m_SizeAfterAttach;
        return m_AttachResult;
    }
    ::VST3::tresult removed() override
    {
        ++m_RemovedCalls;
        return ::VST3::kResultOk;
    }
    ::VST3::tresult onWheel(float) override { return ::VST3::kResultOk; }
    ::VST3::tresult onKeyDown(::VST3::char16, int16_t, int16_t) override { return ::VST3::kResultOk; }
    ::VST3::tresult onKeyUp(::VST3::char16, int16_t, int16_t) override { return ::VST3::kResultOk; }
    ::VST3::tresult getSize(::VST3::ViewRect* size) override
    {
        // Returns before touching the output, so the caller's rectangle keeps its old contents.
        if (m_FailGetSize)
            return ::VST3::kResultFalse;
        *size = m_Size;
        return ::VST3::kResultOk;
    }
    ::VST3::tresult onSize(::VST3::ViewRect* newSize) override
    {
        ++m_OnSizeCalls;
        // Takes any size as given, without consulting checkSizeConstraint; the next getSize
        // returns it.
        m_Size = *newSize;
        return ::VST3::kResultOk;
    }
    ::VST3::tresult onFocus(bool) override { return ::VST3::kResultOk; }
    ::VST3::tresult setFrame(::VST3::IPlugFrame* frame) override
    {
        // Stores the pointer without adding a reference, so the frame must outlive any use made of
        // it here.
        m_pFrame = frame;
        return ::VST3::kResultOk;
    }
    ::VST3::tresult canResize() override { return ::VST3::kResultOk; }
    ::VST3::tresult checkSizeConstraint(::VST3::ViewRect*) override { return ::VST3::kResultOk; }

    ::VST3::ViewRect m_Size{0, 0, 400, 300};
    ::VST3::ViewRect m_SizeAfterAttach{0, 0, 420, 310};
    ::VST3::IPlugFrame* m_pFrame = nullptr;
    void* m_pParent = nullptr;
    ::VST3::tresult m_AttachResult = ::VST3::kResultOk;
    bool m_SupportsNSView = true;
    bool m_FailGetSize = false;
    int m_AttachedCalls = 0;
    int m_RemovedCalls = 0;
    int m_OnSizeCalls = 0;
};

// One audio bus of the test component.
struct VST3TestBus
{
    std::u16string name;
    int channelCount;
    bool defaultActive;
    // When false, getBusArrangement refuses for this bus, although getBusInfo still gives its
    // channel count.
    bool reportsArrangement;
};

// A component and audio processor in one object: buses as configured; setBusArrangements accepts a combination
// when every bus's channel count is in its accepted set (and then takes the counts), and records each offer.
class CVST3TestComponent : public ::VST3::IComponent, public ::VST3::IAudioProcessor
{
public:
    ::VST3::tresult queryInterface(const ::VST3::TUID, void** object) override
    {
        *object = nullptr;
        // No interface can be obtained by query, not even the object's other base; a caller must
        // be given both interface pointers directly.
        return ::VST3::kNoInterface;
    }
    ::VST3::uint32 addRef() override { return 2; }
    ::VST3::uint32 release() override { return 1; }

    ::VST3::tresult initialize(::VST3::FUnknown*) override { return ::VST3::kResultOk; }
    ::VST3::tresult terminate() override { return ::VST3::kResultOk; }
    ::VST3::tresult getControllerClassId(::VST3::TUID) override { return ::VST3::kResultFalse; }
    ::VST3::tresult setIoMode(::VST3::int32) override { return ::VST3::kResultOk; }
    ::VST3::int32 getBusCount(::VST3::MediaType type, ::VST3::BusDirection dir) override
    {
        if (type != ::VST3::kAudio)
            return 0;
        // Zero means no override, so an empty input side is expressed by leaving m_Inputs empty.
        // Outputs have no override, and getBusInfo still checks the index against the real list.
        if (dir == ::VST3::kInput)
            return m_InputCountOverride != 0 ? m_InputCountOverride : static_cast<int>(m_Inputs.size());
        return static_cast<int>(m_Outputs.size());
    }
    ::VST3::tresult getBusInfo(::VST3::MediaType, ::VST3::BusDirection dir, ::VST3::int32 index,
                               ::VST3::BusInfo& info) override
    {
        std::vector<VST3TestBus>& buses = dir == ::VST3::kInput ? m_Inputs : m_Outputs;
        if (index < 0 || index >= static_cast<int>(buses.size()))
            return ::VST3::kInvalidArgument;
        info.mediaType = ::VST3::kAudio;
        info.direction = dir;
        info.channelCount = buses[index].channelCount;
        std::memset(info.name, 0, sizeof(info.name));
        // Copies the terminator as well, so the bus name must leave room for it in info.name.
        std::memcpy(info.name, buses[index].name.c_str(), (buses[index].name.size() + 1) * sizeof(char16_t));
        // The first bus of each direction is the main one and later ones are auxiliary.
        info.busType = index == 0 ? ::VST3::BusInfo::kMain : ::VST3::BusInfo::kAux;
        info.flags = buses[index].defaultActive ? static_cast<::VST3::uint32>(::VST3::BusInfo::kDefaultActive) : 0u;
        return ::VST3::kResultOk;
    }
    ::VST3::tresult activateBus(::VST3::MediaType, ::VST3::BusDirection, ::VST3::int32, bool) override
    {
        return ::VST3::kResultOk;
    }
    ::VST3::tresult setActive(bool) override { return ::VST3::kResultOk; }
    ::VST3::tresult setState(::VST3::IBStream*) override { return ::VST3::kResultOk; }
    ::VST3::tresult getState(::VST3::IBStream*) override { return ::VST3::kResultOk; }

    ::VST3::tresult setBusArrangements(::VST3::SpeakerArrangement* inputs, ::VST3::int32 numIns,
                                       ::VST3::SpeakerArrangement* outputs, ::VST3::int32 numOuts) override
    {
        // Counted before any check, so refused and malformed offers are included.
        ++m_Offers;
        // Joins the offer into one list, inputs first, the order BusAt expects: with one input and
        // two outputs, entry 0 is the input and entries 1 and 2 are the outputs.
        std::vector<::VST3::SpeakerArrangement> offer;
        for (int i = 0; i < numIns; ++i)
            offer.push_back(inputs[i]);
        for (int i = 0; i < numOuts; ++i)
            offer.push_back(outputs[i]);
        if (offer.size() != m_Inputs.size() + m_Outputs.size())
            return ::VST3::kInvalidArgument;
        // All entries are checked before any is applied, so a refused offer leaves every channel
        // count unchanged. The accepted list is shared by all buses.
        for (size_t bus = 0; bus < offer.size(); ++bus)
            if (!Accepts(offer[bus]))
                return ::VST3::kResultFalse;
        for (size_t bus = 0; bus < offer.size(); ++bus)
            BusAt(static_cast<int>(bus)).channelCount = CountBits(offer[bus]);
        return ::VST3::kResultOk;
    }
    ::VST3::tresult getBusArrangement(::VST3::BusDirection dir, ::VST3::int32 index,
                                      ::VST3::SpeakerArrangement& arrangement) override
    {
        std::vector<VST3TestBus>& buses = dir == ::VST3::kInput ? m_Inputs : m_Outputs;
        if (index < 0 || index >= static_cast<int>(buses.size()) || !buses[index].reportsArrangement)
            return ::VST3::kResultFalse;
        // Builds an arrangement whose set bits equal the channel count: 1 gives the single bit
        // 0x80000, 2 gives (1 << 2) - 1 = 0x3, and 6 gives 0x3F. The count must stay below 64 for
        // the shift to be defined.
        arrangement = buses[index].channelCount == 1 ? 0x80000 : (1ull << buses[index].channelCount) - 1;
        return ::VST3::kResultOk;
    }

    ::VST3::tresult canProcessSampleSize(::VST3::int32) override { return ::VST3::kResultOk; }
    ::VST3::uint32 getLatencySamples() override { return 0; }
    ::VST3::tresult setupProcessing(::VST3::ProcessSetup&) override { return ::VST3::kResultOk; }
    ::VST3::tresult setProcessing(bool) override { return ::VST3::kResultOk; }
    ::VST3::tresult process(::VST3::ProcessData&) override { return ::VST3::kNotImplemented; }
    ::VST3::uint32 getTailSamples() override { return 0; }

    // Compares exact masks, not channel counts: with only 0x80000 listed, 0x1 is refused although
    // it also has one bit. An empty list accepts nothing.
    bool Accepts(::VST3::SpeakerArrangement arrangement) const
    {
        for (::VST3::SpeakerArrangement accepted : m_Accepted)
            if (accepted == arrangement)
                return true;
        return false;
    }
    static int CountBits(::VST3::SpeakerArrangement arrangement)
    {
        int count = 0;
        // Each pass clears the lowest set bit, so the loop runs once per channel: 0xB becomes 0xA,
        // then 0x8, then 0, giving 3.
        for (; arrangement; arrangement &= arrangement - 1)
            ++count;
        return count;
    }
    // Maps an index in the joined list to its bus. The index must lie between 0 and the total
    // number of buses minus one, which setBusArrangements ensures by comparing the sizes first.
    VST3TestBus& BusAt(int bus)
    {
        return bus < static_cast<int>(m_Inputs.size()) ? m_Inputs[bus] : m_Outputs[bus - m_Inputs.size()];
    }

    std::vector<VST3TestBus> m_Inputs;
    std::vector<VST3TestBus> m_Outputs;
    std::vector<::VST3::SpeakerArrangement> m_Accepted;
    int m_InputCountOverride = 0;
    // Number of setBusArrangements calls; the offered arrangements themselves are not kept.
    long m_Offers = 0;
};

} // namespace ZolvaTest
