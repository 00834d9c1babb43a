#include "Zolva/Core/CoreUtilities/TRefHolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string>* g_pRefHolderLog = nullptr;

// A held object that logs its life and the text it was built with.
struct SRefHolderLogged
{
    explicit SRefHolderLogged(const char* name, int value = 0) : m_Name(name), m_Value(value)
    {
        g_pRefHolderLog->push_back("held " + m_Name);
    }
    ~SRefHolderLogged() { g_pRefHolderLog->push_back("~held " + m_Name); }
    std::string m_Name;
    int m_Value;
};

// A base that refers to the held object from its constructor to its destructor.
struct SRefHolderUser
{
    explicit SRefHolderUser(SRefHolderLogged& held) : m_Held(held) { g_pRefHolderLog->push_back("user sees " + held.m_Name); }
    virtual ~SRefHolderUser() { g_pRefHolderLog->push_back("~user sees " + m_Held.m_Name); }
    SRefHolderLogged& m_Held;
};

struct SRefHolderWidget : Zolva::Core::TRefHolder<SRefHolderLogged, 0>,
                          Zolva::Core::TRefHolder<SRefHolderLogged, 1>,
                          SRefHolderUser
{
    SRefHolderWidget()
        : Zolva::Core::TRefHolder<SRefHolderLogged, 0>("first", 7), Zolva::Core::TRefHolder<SRefHolderLogged, 1>("second"),
          SRefHolderUser(Zolva::Core::TRefHolder<SRefHolderLogged, 0>::GetHeld())
    {
    }
};

} // namespace

TEST(TRefHolder, TheHeldObjectIsBuiltBeforeAndDestroyedAfterTheLaterBases)
{
    std::vector<std::string> log;
    g_pRefHolderLog = &log;
    {
        // Deleted through the holder's virtual destructor: the whole object goes.
        Zolva::Core::TRefHolder<SRefHolderLogged, 0>* holder = new SRefHolderWidget;
        EXPECT_EQ(7, holder->GetHeld().m_Value);
        const auto& constHolder = *holder;
        EXPECT_EQ(&holder->GetHeld(), &constHolder.GetHeld());
        delete holder;
    }
    EXPECT_EQ((std::vector<std::string>{"held first", "held second", "user sees first", "~user sees first",
                                         "~held second", "~held first"}),
              log);
    g_pRefHolderLog = nullptr;
}
