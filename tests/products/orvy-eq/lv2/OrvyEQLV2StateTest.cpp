// The LV2 state of the bundles: one plain, portable text property holding the record that the RTAS adapter saves
// as its state chunk; a state saved, written as Turtle, read back and restored into a new instance gives the same
// audio; hostile states are refused with a message on the host's log and leave the instance as it was.

#include "LV2TestHost.h"
#include "RTASReference.h"

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/state/state.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace OrvyEQLV2Tests {
namespace {

// The state functions are called below on the raw instance handle, without lilv in between, so a
// test sees exactly what the plug-in stores and decides exactly what it retrieves.
const LV2_State_Interface* StateInterface(CLV2Instance& lv2)
{
    return static_cast<const LV2_State_Interface*>(
        lilv_instance_get_extension_data(lv2.GetInstance(), LV2_STATE__interface));
}

std::string StateKey(const std::string& edition)
{
    return CLV2World::PluginURI(edition) + "#state";
}

// What the plug-in stores: one property.
struct SStored
{
    // The three vectors run in parallel: entry i of each comes from the i-th store call, so the
    // size of one tells how many properties were stored.
    std::vector<std::pair<LV2_URID, std::string>> values;
    std::vector<uint32_t> types;
    std::vector<uint32_t> flags;

    static LV2_State_Status Store(LV2_State_Handle handle, uint32_t key, const void* value, size_t size,
                                  uint32_t type, uint32_t flags)
    {
        SStored* self = static_cast<SStored*>(handle);
        // Takes size bytes instead of stopping at a NUL, so the terminating NUL is part of the
        // text and of the comparisons made with it. The copy does not depend on the plug-in's
        // buffer after the call.
        self->values.emplace_back(key, std::string(static_cast<const char*>(value), size));
        self->types.push_back(type);
        self->flags.push_back(flags);
        return LV2_STATE_SUCCESS;
    }
};

// What the host hands back on restore: one property of the bytes, size and type given.
struct SRetrieved
{
    LV2_URID key;
    std::string bytes;
    // Kept apart from bytes.size() so that a test can claim a length that disagrees with the
    // bytes.
    size_t size;
    uint32_t type;

    static const void* Retrieve(LV2_State_Handle handle, uint32_t key, size_t* size, uint32_t* type, uint32_t* flags)
    {
        const SRetrieved* self = static_cast<const SRetrieved*>(handle);
        // A null return is LV2's answer for a key that the state does not hold.
        if (key != self->key)
            return nullptr;
        *size = self->size;
        *type = self->type;
        *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
        // The plug-in gets a pointer into this object, which therefore has to outlive the restore
        // call.
        return self->bytes.data();
    }
};

// The state text of an instance (with its terminating NUL).
std::string SavedText(CLV2Instance& lv2)
{
    SStored stored;
    // EXPECT rather than ASSERT, because GoogleTest's fatal assertions cannot be used in a
    // function that returns a value.
    EXPECT_EQ(LV2_STATE_SUCCESS, StateInterface(lv2)->save(lilv_instance_get_handle(lv2.GetInstance()),
                                                           &SStored::Store, &stored, 0, nullptr));
    // Any number of properties other than one gives an empty string, so an empty result means that
    // there is no usable text.
    return stored.values.size() == 1 ? stored.values[0].second : std::string();
}

// Runs a block so that the port values reach the parameters.
void RunBlock(CLV2Instance& lv2)
{
    std::vector<std::vector<float>> in(size_t(lv2.GetChannels()), std::vector<float>(64, 0.0f)), out;
    lv2.Process(in, out, {64});
}

TEST(LV2State, OneTextPropertyHoldingTheRTASChunkRecord)
{
    for (const char* edition : {"dual", "stereo", "mono"})
    {
        SCOPED_TRACE(edition);
        CLV2Instance lv2(edition);
        CRTASReference rtas(edition, 48000, 4096);
        ASSERT_TRUE(lv2.IsValid());
        ASSERT_TRUE(rtas.IsValid());
        const char* band = std::string(edition) == "dual" ? "1.2 kHz (1)" : "1.2 kHz";
        // The texts can only match if both sides hold the same settings, so the band goes to -9 in
        // each: as a float on the LV2 port here, as a value text on the RTAS control below.
        lv2.SetControl(band, -9.0f);
        ASSERT_TRUE(rtas.Set(band, "-9"));
        RunBlock(lv2);

        SStored stored;
        ASSERT_EQ(LV2_STATE_SUCCESS, StateInterface(lv2)->save(lilv_instance_get_handle(lv2.GetInstance()),
                                                               &SStored::Store, &stored, 0, nullptr));
        ASSERT_EQ(1u, stored.values.size());
        EXPECT_EQ(CLV2World::Get().Map(StateKey(edition).c_str()), stored.values[0].first);
        EXPECT_EQ(CLV2World::Get().Map(LV2_ATOM__String), stored.types[0]);
        EXPECT_EQ(uint32_t(LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE), stored.flags[0]);

        std::vector<char> record;
        ASSERT_TRUE(rtas.GetInstance().SaveChunk(rtas.GetInstance().GetStateChunkID(), &record));
        const size_t header = 56;
        // What follows the first 56 bytes is compared as text, NUL included: a record of 1056
        // bytes gives 1000. The check is fatal because the unsigned subtraction below would wrap
        // for a shorter record.
        ASSERT_GT(record.size(), header);
        EXPECT_EQ(std::string(record.data() + header, record.size() - header), stored.values[0].second);
    }
}

TEST(LV2State, RoundTripThroughTurtle_GivesTheSameAudioInANewInstance)
{
    CLV2World& world = CLV2World::Get();
    for (const char* edition : {"dual", "stereo", "mono"})
    {
        SCOPED_TRACE(edition);
        const bool dual = std::string(edition) == "dual";
        // Shared by the saved and the fresh instance, so that both get identical settings. The mix
        // of 62.5 has a fraction, which a state text rounded to whole numbers would lose.
        auto configure = [&](CLV2Instance& lv2) {
            lv2.SetControl(dual ? "1.2 kHz (1)" : "1.2 kHz", -9.0f);
            lv2.SetControl(dual ? "Shape (2)" : "Shape", 1.0f);
            lv2.SetControl(dual ? "Mix (1)" : "Mix", 62.5f);
        };
        CLV2Instance saved(edition);
        ASSERT_TRUE(saved.IsValid());
        configure(saved);
        RunBlock(saved);
        // lilv gathers two things here: the control port values through the callback, and the
        // plug-in's own property through its save function.
        LilvState* state = lilv_state_new_from_instance(
            saved.GetPlugin(), saved.GetInstance(), world.GetMap(), nullptr, nullptr, nullptr, nullptr,
            [](const char* symbol, void* data, uint32_t* size, uint32_t* type) -> const void* {
                CLV2Instance* lv2 = static_cast<CLV2Instance*>(data);
                const int port = lv2->FindPort(symbol);
                *size = sizeof(float);
                *type = CLV2World::Get().Map(LV2_ATOM__Float);
                return port >= 0 ? &const_cast<CLV2Instance*>(lv2)->GetControlRef(port) : nullptr;
            },
            &saved, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, nullptr);
        ASSERT_TRUE(state);
        char* turtle = lilv_state_to_string(world.GetWorld(), world.GetMap(), world.GetUnmap(), state,
                                            "urn:zolva:test:state", nullptr);
        // Freed before the assertion on the text, so that a failure there does not leak the state;
        // the Turtle string below is freed ahead of its check in the same way.
        lilv_state_free(state);
        ASSERT_TRUE(turtle);
        LilvState* read = lilv_state_new_from_string(world.GetWorld(), world.GetMap(), turtle);
        lilv_free(turtle);
        ASSERT_TRUE(read);

        CLV2Instance restored(edition);
        ASSERT_TRUE(restored.IsValid());
        // Brings back both parts: the property through the plug-in's restore function, and the
        // port values through the callback, which skips a value that is not a float of the exact
        // size.
        lilv_state_restore(
            read, restored.GetInstance(),
            [](const char* symbol, void* data, const void* value, uint32_t size, uint32_t type) {
                CLV2Instance* lv2 = static_cast<CLV2Instance*>(data);
                if (size == sizeof(float) && type == CLV2World::Get().Map(LV2_ATOM__Float))
                    lv2->SetControl(symbol, *static_cast<const float*>(value));
            },
            &restored, 0, nullptr);
        lilv_state_free(read);
        EXPECT_EQ(SavedText(saved), SavedText(restored));

        // The yardstick gets its settings from the ports alone and has processed nothing yet. The
        // saved instance would not serve, since RunBlock has already put 64 samples through it.
        CLV2Instance fresh(edition);
        ASSERT_TRUE(fresh.IsValid());
        configure(fresh);
        const std::vector<std::vector<float>> input = MakeSignal(fresh.GetChannels(), 48000, 0.15);
        std::vector<std::vector<float>> expected, actual;
        fresh.Process(input, expected, {512});
        restored.Process(input, actual, {512});
        EXPECT_EQ(0.0, LargestDifference(expected, actual));
    }
}

// A hostile state: the bytes, the size the host claims and the type.
struct SHostile
{
    const char* name;
    // Given the tested instance's own text and the dual edition's, both as SavedText returns them.
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    std::string (*make)(const std::string& valid, const std::string& otherEdition);
    bool claimFullSize; // the size counts the bytes' NUL; false: one byte short of it
    bool asString;      // atom:String; false: atom:Int
};

// A string built from a literal leaves out the literal's NUL, so the entries that make their own
// text append one; otherwise they would also test the missing NUL. The garbage length of 14 is 2
// control bytes, 7 letters, a space and 4 brackets.
const SHostile kHostile[] = {
    {"garbage", [](const std::string&, const std::string&) { return std::string("\x01\x02garbage <<>>", 14) + '\0'; },
     true, true},
    {"truncated", [](const std::string& valid, const std::string&) { return valid.substr(0, valid.size() / 2) + '\0'; },
     true, true},
    {"another edition's", [](const std::string&, const std::string& other) { return other; }, true, true},
    {"a future version's",
     [](const std::string& valid, const std::string&) {
         std::string text = valid;
         // The searched text has 17 characters; replacing 19 also takes a one-digit version and
         // its closing quote, so version="4" becomes version="99". If the text is not found, the
         // valid state goes back unchanged, and the test then fails because the restore succeeds.
         const size_t at = text.find("<Preset version=\"");
         return at == std::string::npos ? text : text.replace(at, 19, "<Preset version=\"99\"");
     },
     true, true},
    {"another root",
     [](const std::string&, const std::string&) { return std::string("<Other version=\"4\"/>") + '\0'; },
     true, true},
    {"empty", [](const std::string&, const std::string&) { return std::string(1, '\0'); }, true, true},
    {"without its NUL", [](const std::string& valid, const std::string&) { return valid; }, false, true},
    {"not a text", [](const std::string& valid, const std::string&) { return valid; }, true, false},
};

TEST(LV2State, HostileStates_AreRefusedWithAMessage_AndChangeNothing)
{
    CLV2Instance other("dual");
    ASSERT_TRUE(other.IsValid());
    RunBlock(other);
    const std::string otherText = SavedText(other);
    // The dual edition is left out because the foreign text comes from it and would be a valid
    // state there.
    for (const char* edition : {"stereo", "mono"})
        for (const SHostile& hostile : kHostile)
        {
            SCOPED_TRACE(std::string(edition) + ": " + hostile.name);
            CLV2Instance lv2(edition);
            ASSERT_TRUE(lv2.IsValid());
            // Moves the band off its default, so that a refused restore that reset the instance
            // would show in the final comparison.
            lv2.SetControl("1.2 kHz", -9.0f);
            RunBlock(lv2);
            const std::string before = SavedText(lv2);
            ASSERT_FALSE(before.empty());

            SRetrieved retrieved;
            // The key is the right one, so a refusal is due to the value, its size or its type.
            retrieved.key = CLV2World::Get().Map(StateKey(edition).c_str());
            retrieved.bytes = hostile.make(before, otherText);
            // For the entry without its NUL, a text of 500 bytes is claimed as 499: the NUL is in
            // memory but outside the stated size.
            retrieved.size = hostile.claimFullSize ? retrieved.bytes.size() : retrieved.bytes.size() - 1;
            retrieved.type = CLV2World::Get().Map(hostile.asString ? LV2_ATOM__String : LV2_ATOM__Int);
            // Counted before the restore, so that a message logged earlier cannot pass for the
            // refusal's.
            const size_t messages = lv2.GetLog().GetMessages().size();
            EXPECT_NE(LV2_STATE_SUCCESS,
                      StateInterface(lv2)->restore(lilv_instance_get_handle(lv2.GetInstance()), &SRetrieved::Retrieve,
                                                   &retrieved, 0, nullptr));
            // Fatal, because back() below needs a log that is not empty.
            ASSERT_GT(lv2.GetLog().GetMessages().size(), messages);
            EXPECT_NE(std::string::npos, lv2.GetLog().GetMessages().back().find("not restored"))
                << lv2.GetLog().GetMessages().back();
            EXPECT_EQ(before, SavedText(lv2));
        }
}

} // namespace
} // namespace OrvyEQLV2Tests
