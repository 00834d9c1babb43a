#include "Zolva/Core/Core/Ownership/THolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A base that keeps a reference to an object its derived class owns, as the holder pattern serves it.
class CUser
{
public:
    explicit CUser(std::string& text) : m_Seen(text.size()), m_Text(text) {}
    std::size_t m_Seen;
    std::string& m_Text;
};

class CHolderFirst : private Zolva::Core::THolder<std::string>, public CUser
{
public:
    CHolderFirst() : Zolva::Core::THolder<std::string>(std::string("held")), CUser(m_Held) {}
    const std::string& Held() const { return GetHeld(); }
};

} // namespace

TEST(THolderTest, HeldObjectIsBuiltBeforeTheLaterBases)
{
    CHolderFirst object;
    EXPECT_EQ(4u, object.m_Seen) << "the later base saw the constructed object";
    EXPECT_EQ(&object.Held(), &object.m_Text);
}
