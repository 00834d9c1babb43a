/*
 * Checks how a product description turns into the effect types a host sees: names cut to fixed
 * lengths, stem formats chosen by channel count and variant, categories, type codes and gestalts.
 * The name and table functions are tested alone first, then whole groups built through SGroup,
 * which registers the types in its constructor, so a test just reads the result. Tests of groups
 * open a product scope beforehand, because building a group asks for the product info. The last
 * test goes through the plug-in's entry points instead, as a host would.
 */
#include "ZolvaExt/RTASPlugin/CRTASProcessGroup.h"
#include "ZolvaExt/RTASPlugin/RTASPlugInNames.h"
#include "ZolvaExt/RTASPlugin/RTASStemFormats.h"

#include "ZolvaExt/RTASPlugin/Support/TestProduct.h"

#include "Zolva/Audio/DSP/Configuration/CBusInfo.h"
#include "Zolva/Audio/DSP/Configuration/CIOConfiguration.h"
#include "Zolva/Audio/DSP/Configuration/CProcessInfo.h"
#include "Zolva/Audio/Plugin/ProductHooks.h"

#include "RTASHost/CBundle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Zolva::Audio::DSP::CBusInfo;
using Zolva::Audio::DSP::CIOConfiguration;
using Zolva::Audio::DSP::CProcessInfo;
using ZolvaExt::RTASPlugin::CRTASProcessGroup;

// Unpacks a type code from the highest byte down, so 0x30303130 reads "0010".
std::string Code(OSType code)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
        text += static_cast<char>((code >> shift) & 0xff);
    return text;
}

std::vector<std::string> Lines(const std::string& text)
{
    // Starts with one empty line, so an empty text gives one entry and a newline at the end adds
    // an empty last one. Five names therefore mean exactly four newlines.
    std::vector<std::string> lines(1);
    for (char c : text)
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    return lines;
}

// A group over a description, with its types registered.
struct SGroup
{
    // The mono choice has to be set before the types are registered, since registration is what
    // makes the list. A temporary description may be passed, as registering ends while it still
    // lives.
    explicit SGroup(const CProcessInfo& info, bool raw = false, bool offerMono = false)
        : group(RTASFourCC("tst1"), &ZolvaExt::RTASPlugin::CreateEffectProcess,
                Zolva::Audio::Plugin::GetFilterProductInfo(), info, 1)
    {
        group.SetOfferMonoType(offerMono);
        group.RegisterEffectTypes(raw);
    }
    // Returns a reference from an unchecked pointer, so the index must be below
    // GetEffectTypeCount. Tests assert the count first for that reason.
    CEffectType& Type(int i) { return *group.GetEffectType(i); }
    CRTASProcessGroup group;
};

// In the full name "(Dual)" loses its brackets, "(Stereo)" disappears and "(Mono)" shrinks to "M".
// The space is supplied if missing, so "Name(Mono)" becomes "Name M". That last case also has an
// empty short name, from which all five names must still come out filled.
TEST(BuildPlugInNames, FiveNamesCutToTheHostLengthsWithTheEditionSuffixRewritten)
{
    const struct
    {
        const char* name;
        const char* shortName;
        const char* full;
    } cases[] = {{"Vantrel's Orvy EQ 5 (Dual)", "VX Orvy EQ 5 (Dual)", "Vantrel's Orvy EQ 5 Dual"},
                 {"Vantrel's Orvy EQ 5 (Stereo)", "VX Orvy EQ 5 (Stereo)", "Vantrel's Orvy EQ 5"},
                 {"Vantrel's Orvy EQ 5 (Mono)", "VX Orvy EQ 5 (Mono)", "Vantrel's Orvy EQ 5 M"},
                 {"Name(Mono)", "", "Name M"}};
    // Longest length allowed for each name in turn. "Vantrel's Orvy EQ 5 Dual" has 24 characters
    // and fits the first limit of 31 whole, so the cutting shows in the later names.
    const size_t lengths[] = {31, 16, 12, 8, 4};
    for (const auto& c : cases)
    {
        const Zolva::Audio::DSP::CFilterProductInfo info("Maker", c.name, "1", "", "", 3, c.shortName);
        const std::vector<std::string> names =
            Lines(ZolvaExt::RTASPlugin::BuildPlugInNames(info).GetString());
        ASSERT_EQ(5u, names.size()) << c.name;
        for (size_t i = 0; i < 5; ++i)
        {
            EXPECT_LE(names[i].size(), lengths[i]) << c.name << " name " << i;
            EXPECT_FALSE(names[i].empty()) << c.name << " name " << i;
        }
        EXPECT_EQ(c.full, names[0]) << c.name;
        EXPECT_EQ(std::string::npos, names[1].find('(')) << c.name;
    }
}

// Unlike the full name, the short name drops "(Mono)" altogether instead of leaving an "M". A
// missing space before "(Dual)" is put in.
TEST(CleanShortName, DropsStereoAndMonoAndSpellsOutDual)
{
    const struct
    {
        const char* text;
        const char* cleaned;
    } cases[] = {{"EQ (Stereo)", "EQ"}, {"EQ (Mono)", "EQ"}, {"EQ (Dual)", "EQ Dual"}, {"EQ(Dual)", "EQ Dual"},
                 {"EQ(Mono)", "EQ"},     {"EQ", "EQ"}};
    for (const auto& c : cases)
        EXPECT_STREQ(c.cleaned, ZolvaExt::RTASPlugin::CleanShortName(c.text).GetString()) << c.text;
}

// Two results stand for no format. A variant outside 0 to 2 gives -1, as do zero channels, while a
// valid variant with no format for the channel count gives -100. Six channels have two formats, 6
// in variant 0 and 7 in variant 1.
TEST(GetStemFormat, TableOfVariants)
{
    using ZolvaExt::RTASPlugin::GetStemFormat;
    const int variant0[] = {-1, 0, 1, 2, 3, 5, 6, 8, 10, -100};
    for (int channels = 0; channels <= 9; ++channels)
        EXPECT_EQ(variant0[channels], GetStemFormat(channels, 0)) << channels;
    EXPECT_EQ(4, GetStemFormat(4, 1));
    EXPECT_EQ(7, GetStemFormat(6, 1));
    EXPECT_EQ(9, GetStemFormat(7, 1));
    EXPECT_EQ(-100, GetStemFormat(2, 1));
    EXPECT_EQ(-100, GetStemFormat(4, 2));
    EXPECT_EQ(-1, GetStemFormat(2, 3));
    EXPECT_EQ(-1, GetStemFormat(2, -1));
}

// A category outside the table gives 0, but so do several inside it, so 0 alone doesn't show that
// the category was unknown.
TEST(GetHostCategory, TableAndOutOfRange)
{
    const int expected[] = {0, 2, 8192, 1, 8192, 32, 0, 2048, 2048, 0, 0, 0};
    for (int category = 0; category <= 11; ++category)
        EXPECT_EQ(expected[category], ZolvaExt::RTASPlugin::GetHostCategory(category)) << category;
    EXPECT_EQ(0, ZolvaExt::RTASPlugin::GetHostCategory(12));
    EXPECT_EQ(0, ZolvaExt::RTASPlugin::GetHostCategory(-1));
}

TEST(CRTASProcessGroup, StereoWithoutBussesRegistersOneTypeWithTheHostValues)
{
    ZolvaTest::CTestProductScope scope;
    SGroup g(CProcessInfo(2, 2));
    EXPECT_EQ("Vantrel Audio", g.group.GetManufacturerName());
    EXPECT_EQ(RTASFourCC("vqrx"), g.group.GetManufacturerID());
    EXPECT_EQ(1, g.group.GetVersion());
    ASSERT_EQ(1, g.group.GetEffectTypeCount());
    CEffectType& type = g.Type(0);
    EXPECT_EQ("0000", Code(type.GetTypeCode()));
    EXPECT_EQ(RTASFourCC("tst1"), type.GetPlugInID());
    EXPECT_EQ(1, type.GetCategory());
    // Two channels in variant 0 give stem format 1, the same value the table test expects.
    EXPECT_EQ(1, type.GetInputStemFormat());
    EXPECT_EQ(1, type.GetOutputStemFormat());
    EXPECT_EQ(0, type.GetThirdStemValue());
    EXPECT_EQ(6, type.GetIntegerValue());
    // The vector comparison fixes the order of the gestalts as well as their values.
    EXPECT_EQ((std::vector<int32_t>{8, 48, 55, 60}), type.GetGestalts());
    EXPECT_EQ(g.group.GetPlugInNames(), type.GetNames());
    EXPECT_TRUE(type.GetCreateEffectProcess() == &ZolvaExt::RTASPlugin::CreateEffectProcess);
    const std::vector<std::string> names = Lines(type.GetNames());
    const size_t lengths[] = {31, 16, 12, 8, 4};
    ASSERT_EQ(5u, names.size());
    for (size_t i = 0; i < 5; ++i)
        EXPECT_LE(names[i].size(), lengths[i]);
}

TEST(CRTASProcessGroup, SurroundOffersBothVariantsAndA9ChannelBusNone)
{
    ZolvaTest::CTestProductScope scope;
    SGroup six(CProcessInfo(6, 6));
    ASSERT_EQ(2, six.group.GetEffectTypeCount());
    EXPECT_EQ("0000", Code(six.Type(0).GetTypeCode()));
    EXPECT_EQ(6, six.Type(0).GetInputStemFormat());
    EXPECT_EQ("0001", Code(six.Type(1).GetTypeCode()));
    EXPECT_EQ(7, six.Type(1).GetOutputStemFormat());

    // Nine channels have no stem format in variant 0, so the group ends up with no types at all
    // rather than one with an invalid format.
    const CBusInfo nine("Nine", 0, 9);
    const CIOConfiguration wide(1, 1, &nine, &nine, "Wide");
    SGroup none(CProcessInfo(1, &wide, -1));
    EXPECT_EQ(0, none.group.GetEffectTypeCount());
}

TEST(CRTASProcessGroup, ListedConfigurationsAreNumberedByIndexAndVariantOrRaw)
{
    ZolvaTest::CTestProductScope scope;
    const CIOConfiguration list[] = {CIOConfiguration(1, 1, "Mono"), CIOConfiguration(2, 2, "Stereo"),
                                     CIOConfiguration(6, 6, "Surround")};
    const CProcessInfo info(3, list, -1);
    SGroup coded(info);
    std::vector<std::string> codes;
    for (int i = 0; i < coded.group.GetEffectTypeCount(); ++i)
        codes.push_back(Code(coded.Type(i).GetTypeCode()));
    // The last digit is the variant and the one before it the configuration's index. Surround, at
    // index 2, has two formats and gives "0020" and "0021"; mono and stereo give one code each.
    EXPECT_EQ((std::vector<std::string>{"0000", "0010", "0020", "0021"}), codes);

    SGroup raw(info, true);
    std::vector<OSType> numbers;
    for (int i = 0; i < raw.group.GetEffectTypeCount(); ++i)
        numbers.push_back(raw.Type(i).GetTypeCode());
    // Raw codes are plain numbers: the index, plus 3 for variant 1. Surround's second type is thus
    // 2 + 3 = 5, and 3 and 4 stay unused because mono and stereo have no second variant.
    EXPECT_EQ((std::vector<OSType>{0, 1, 2, 5}), numbers);
}

TEST(CRTASProcessGroup, BussesAddTheSideChainAndAuxiliaryGestalts)
{
    ZolvaTest::CTestProductScope scope;
    // Each bus is given by name, first channel and channel count, so the side bus takes channels 2
    // and 3, right after the main one.
    const CBusInfo inputs[] = {CBusInfo("Main", 0, 2), CBusInfo("Side", 2, 2)};
    const CBusInfo outputs[] = {CBusInfo("Main", 0, 2), CBusInfo("Aux", 2, 2), CBusInfo("Mono", 4, 1)};
    const CIOConfiguration configuration(2, 3, inputs, outputs, "Busses");
    SGroup g(CProcessInfo(1, &configuration, -1));
    ASSERT_EQ(1, g.group.GetEffectTypeCount());
    // Neither 5 nor 41 is among the gestalts of the plain stereo type tested above, so the extra
    // busses must have brought them in.
    EXPECT_TRUE(g.Type(0).HasGestalt(5));
    EXPECT_TRUE(g.Type(0).HasGestalt(41));
    // The stem format follows the main bus alone: its 2 channels give 1, whereas all 4 input
    // channels together would give 5.
    EXPECT_EQ(1, g.Type(0).GetInputStemFormat());
}

TEST(CRTASProcessGroup, OfferedMonoTypeFollowsASingleWiderConfiguration)
{
    ZolvaTest::CTestProductScope scope;
    SGroup stereo(CProcessInfo(2, 2), false, true);
    ASSERT_EQ(2, stereo.group.GetEffectTypeCount());
    // Stereo has no format in variant 1, so the code "0001", which the six-channel group uses for
    // its second variant, is free for the mono type.
    EXPECT_EQ("0001", Code(stereo.Type(1).GetTypeCode()));
    EXPECT_EQ(0, stereo.Type(1).GetInputStemFormat());
    EXPECT_EQ(0, stereo.Type(1).GetOutputStemFormat());

    // A configuration that is mono already gets no second type, even with the offer switched on.
    SGroup mono(CProcessInfo(1, 1), false, true);
    EXPECT_EQ(1, mono.group.GetEffectTypeCount());
    SGroup notOffered(CProcessInfo(2, 2), false, false);
    EXPECT_EQ(1, notOffered.group.GetEffectTypeCount());
}

TEST(CreateProcessGroup, TheEntryPointsMakeOneGroupAndCloseDeletesIt)
{
    ZolvaTest::CTestProductScope scope;
    // The second round shows that closing leaves nothing behind that would stop the entry points
    // from making a new group.
    for (int round = 0; round < 2; ++round)
    {
        RTASHost::CBundle bundle;
        ASSERT_TRUE(bundle.Attach(&NewMachOPlugIn, &CloseMachOPlugIn, &Dispatcher));
        EXPECT_EQ(1, bundle.GetEffectTypeCount());
        EXPECT_EQ("Vantrel Audio", bundle.GetManufacturer());
        ASSERT_NE(nullptr, dynamic_cast<CRTASProcessGroup*>(bundle.GetGroup()));
        EXPECT_EQ(0, bundle.Unload());
        EXPECT_FALSE(bundle.IsOpen());
    }
}

} // namespace
