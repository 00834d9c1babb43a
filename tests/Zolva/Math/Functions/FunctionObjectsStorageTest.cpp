// Storage of every function class of one and two variables and of every constant class, through the XML data
// object by class id: one table of classes, one round-trip helper, and the damaged-data cases of every class that
// holds other function objects.

#include "Support/IncrementalReadStream.h"
#include "Zolva/Core/Runtime/CObjectsFactory.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/Typed/CTypeSerializer.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"
#include "Zolva/Core/Serialization/Typed/TRuntimeDeSerializer.h"
#include "Zolva/Math/FunctionTestSupport.h"
#include "Zolva/Math/Functions/CBinaryFunctionComposition.h"
#include "Zolva/Math/Functions/CBinaryFunctionProxy.h"
#include "Zolva/Math/Functions/CBinaryFunctionsCombination.h"
#include "Zolva/Math/Functions/CConstant.h"
#include "Zolva/Math/Functions/CConstantBinaryFunction.h"
#include "Zolva/Math/Functions/CConstantComposition.h"
#include "Zolva/Math/Functions/CConstantFunction.h"
#include "Zolva/Math/Functions/CConstantsCombination.h"
#include "Zolva/Math/Functions/CFunctionProxy.h"
#include "Zolva/Math/Functions/CFunctionsCombination.h"
#include "Zolva/Math/Functions/CFunctionsComposition.h"
#include "Zolva/Math/Functions/TFunctionsOperation.h"
#include "Zolva/Math/FunctionsLibrary/SharedBinaryFunctions.h"
#include "Zolva/Math/FunctionsLibrary/SharedFunctions.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Zolva::Math;
using namespace Zolva::Serialization;
using namespace ZolvaTest;
using Zolva::Runtime::TTypeInfo;

namespace {

namespace Library = Zolva::Math::FunctionsLibrary;

// A member key of a holder class and the interface it is read through.
struct Member
{
    // Compared by text in WriteDamagedMembers, where "functions" is written as a list and any
    // other key as a single nested object. A key that differs from the one the class reads would
    // turn a damaged member into an absent one.
    const char* key;
    Kind kind;
};

// One row of the table that drives the tests below. Rows are filled by brace initialisation in
// declaration order, so moving a field means changing every row and BinaryLibraryClass.
struct StoredClass
{
    // More than a label for failure messages: it must equal the type info's GetName(), and two
    // tests choose their expected result from it, one by the prefix "TBinaryFunction" and one by
    // the full name "CConstantComposition".
    const char* name;
    // The text the object registry is asked with, and the text expected back from GetId() and
    // GetTypeId().
    const char* classId;
    // Points at the type's single info instance, so a row does not own it and must not delete it.
    const Zolva::Runtime::IRTTypeInfo* typeInfo;
    // Selects the interface used to create, read and clone the object. The registration test also
    // demands that the class implements this one of the three interfaces and neither of the
    // others.
    Kind kind;
    // An object with content other than the default (owned members, clones of shared instances).
    std::function<ITypeSerializable*()> make;
    // The typed members of a holder class (empty for a class with plain data or none); "functions" stands for a
    // list of functions of one variable.
    std::vector<Member> members;
};

// Turns a compile-time type into a pointer to the common base, which lets one vector hold the
// infos of unrelated classes.
template <class T>
const Zolva::Runtime::IRTTypeInfo* Info()
{
    return &TTypeInfo<T>::GetInstance();
}

// Holders in the table are built to own their members, while the library getters hand out shared
// instances. Passing a copy keeps a holder from destroying an instance that other code still uses.
const IFunction* Clone(const IFunction& f)
{
    return f.Clone();
}

// Overload for two variables, so a table row can write Clone(...) for either sort of library
// function and the argument type decides.
const IBinaryFunction* Clone(const IBinaryFunction& f)
{
    return f.Clone();
}

// Gives the five aggregate classes the same content. Count is 4 but only slots 0, 1 and 3 are set,
// so the storage tests also pass through an aggregate with a gap at index 2. The aggregate is
// returned to let a row create and fill it in one expression.
TNFunctionsAggregate<IFunction>* Fill(TNFunctionsAggregate<IFunction>* aggregate)
{
    aggregate->SetCount(4);
    aggregate->SetFunction(0, Clone(Library::GetExpFunction()));
    aggregate->SetFunction(1, Clone(Library::GetSquareFunction()));
    aggregate->SetFunction(3, new CConstantFunction(0.75));
    return aggregate;
}

// The function pointer is a template argument, so each F yields its own class with its own type
// info and id. The empty member list makes the damaged-data tests pass over these classes.
template <double (*F)(double, double)>
StoredClass BinaryLibraryClass(const char* name, const char* id)
{
    return {name, id, Info<TBinaryFunction<F>>(), Kind::BinaryFunction,
            [] { return new TBinaryFunction<F>(); }, {}};
}

const std::vector<StoredClass>& Classes()
{
    // Built on the first call and then shared by reference, so every test walks the same rows in
    // the same order. The make functions run only when a test calls them, and each call returns a
    // new object that the caller must delete.
    static const std::vector<StoredClass> classes = {
        // Functions of one variable.
        {"CFunctionProxy", "{709DCE8B-8C2B-44c4-AF00-EF02D7F53121}", Info<CFunctionProxy>(), Kind::Function,
         [] { return new CFunctionProxy(Clone(Library::GetTanhFunction()), true); },
         {{"value", Kind::Function}}},
        {"CFunctionsCombination", "{FA439331-DF20-4e00-8922-1FEEE83F9B39}", Info<CFunctionsCombination>(),
         Kind::Function,
         [] {
             // Three different functions are used, and power is not symmetric, so members stored
             // or restored under each other's keys would change the sampled values.
             return new CFunctionsCombination(Clone(Library::GetSquareFunction()), Clone(Library::GetNegateFunction()),
                                              Clone(Library::GetPowerFunction()), true);
         },
         {{"func1", Kind::Function}, {"func2", Kind::Function}, {"combineFunction", Kind::BinaryFunction}}},
        {"CFunctionsComposition", "{C6B18AB7-10C4-46c3-975E-91255060ECA9}", Info<CFunctionsComposition>(),
         Kind::Function, [] { return Fill(new CFunctionsComposition(0, true)); }, {{"functions", Kind::Function}}},
        {"CFunctionsDiff", "{F95377FF-6828-4a2d-8CB9-2A63C47EA65D}", Info<CFunctionsDiff>(), Kind::Function,
         [] { return Fill(new CFunctionsDiff(0, true)); }, {{"functions", Kind::Function}}},
        {"CFunctionsProduct", "{3D5E106B-C306-476c-8817-24E755168A5C}", Info<CFunctionsProduct>(), Kind::Function,
         [] { return Fill(new CFunctionsProduct(0, true)); }, {{"functions", Kind::Function}}},
        {"CFunctionsRatio", "{41B8F3B2-540C-4c85-B874-FFA435C71129}", Info<CFunctionsRatio>(), Kind::Function,
         [] { return Fill(new CFunctionsRatio(0, true)); }, {{"functions", Kind::Function}}},
        {"CFunctionsSum", "{B8280134-87FF-44ae-809E-1B645160B214}", Info<CFunctionsSum>(), Kind::Function,
         [] { return Fill(new CFunctionsSum(0, true)); }, {{"functions", Kind::Function}}},
        {"CConstantFunction", "{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}", Info<CConstantFunction>(), Kind::Function,
         [] { return new CConstantFunction(-3.125); }, {}},
        // Functions of two variables.
        BinaryLibraryClass<&Library::Average>("TBinaryFunction<&FunctionsLibrary::Average>",
                                              "{9038848C-7E52-4f6e-AE4A-ED90434DA85A}"),
        BinaryLibraryClass<&Library::Max>("TBinaryFunction<&FunctionsLibrary::Max>",
                                          "{B48E24EF-CB0D-4bc6-B55E-370474A89CE7}"),
        BinaryLibraryClass<&Library::Min>("TBinaryFunction<&FunctionsLibrary::Min>",
                                          "{95C6E20A-3D3C-4087-AE9E-33900A0BE55C}"),
        BinaryLibraryClass<&Library::Sum>("TBinaryFunction<&FunctionsLibrary::Sum>",
                                          "{A5E6BA89-DBC5-4659-BCAB-6CAD11C0FDB3}"),
        BinaryLibraryClass<&Library::Difference>("TBinaryFunction<&FunctionsLibrary::Difference>",
                                                 "{B32E9916-D75D-4a9f-B240-C07B49A87E16}"),
        BinaryLibraryClass<&Library::Product>("TBinaryFunction<&FunctionsLibrary::Product>",
                                              "{6CD1764A-CCA1-4872-B522-E5D286388A08}"),
        BinaryLibraryClass<&Library::Power>("TBinaryFunction<&FunctionsLibrary::Power>",
                                            "{F9BD87B6-6B43-4678-BF35-84EB34DC47C2}"),
        BinaryLibraryClass<&Library::Division>("TBinaryFunction<&FunctionsLibrary::Division>",
                                               "{B5669294-5F80-4c67-B405-5D4B61363532}"),
        BinaryLibraryClass<&Library::Module>("TBinaryFunction<&FunctionsLibrary::Module>",
                                             "{5300A115-1DD0-4694-B21A-6D6E1232AF8A}"),
        BinaryLibraryClass<&Library::Distance>("TBinaryFunction<&FunctionsLibrary::Distance>",
                                               "{9704DD1D-629D-45ea-AB62-D54657D47EC9}"),
        BinaryLibraryClass<&Library::Equality>("TBinaryFunction<&FunctionsLibrary::Equality>",
                                               "{63B8D979-D152-438a-87B6-B48231AA2B6E}"),
        BinaryLibraryClass<&Library::NotEqual>("TBinaryFunction<&FunctionsLibrary::NotEqual>",
                                               "{BA4B3571-18B4-41af-90BE-C43889CFB186}"),
        BinaryLibraryClass<&Library::LowerThan>("TBinaryFunction<&FunctionsLibrary::LowerThan>",
                                                "{A8DC6D2E-36B4-4c13-859A-A79594E40ABA}"),
        BinaryLibraryClass<&Library::LowerThanEqual>("TBinaryFunction<&FunctionsLibrary::LowerThanEqual>",
                                                     "{AEE0F237-8EEC-43fc-B440-EFA3DC05AA2E}"),
        BinaryLibraryClass<&Library::GreaterThan>("TBinaryFunction<&FunctionsLibrary::GreaterThan>",
                                                  "{7C4EE5B2-03D0-4d5c-A040-35E565535C0A}"),
        BinaryLibraryClass<&Library::GreaterThanEqual>("TBinaryFunction<&FunctionsLibrary::GreaterThanEqual>",
                                                       "{1840E00F-B2A7-46e7-B48B-79ECC2E61AEA}"),
        BinaryLibraryClass<&Library::And>("TBinaryFunction<&FunctionsLibrary::And>",
                                          "{CB069C1A-0CF5-46e2-B43F-E0DDDCDC739F}"),
        BinaryLibraryClass<&Library::Or>("TBinaryFunction<&FunctionsLibrary::Or>",
                                         "{31547569-62DE-4f2d-817B-E272ACD7E188}"),
        BinaryLibraryClass<&Library::Modulo>("TBinaryFunction<&FunctionsLibrary::Modulo>",
                                             "{531FD5C1-F795-41af-8E20-BB3B4C1DAEA4}"),
        BinaryLibraryClass<&Library::X>("TBinaryFunction<&FunctionsLibrary::X>",
                                        "{665E9CCB-3130-40d1-A010-CF45501EF826}"),
        BinaryLibraryClass<&Library::Y>("TBinaryFunction<&FunctionsLibrary::Y>",
                                        "{5B8476AC-CC3B-4cd5-9F3B-3AB71CE7E2D0}"),
        {"CBinaryFunctionComposition", "{D9BEEC6F-C530-46c7-A19C-FF009E5E2C26}", Info<CBinaryFunctionComposition>(),
         Kind::BinaryFunction,
         [] {
             // The outer function has one variable and the inner one has two, so the two members
             // are read through different interfaces, as the kinds in the member list below state.
             return new CBinaryFunctionComposition(Clone(Library::GetSquareFunction()),
                                                   Clone(Library::GetDifferenceFunction()), true);
         },
         {{"function", Kind::Function}, {"binaryFunction", Kind::BinaryFunction}}},
        {"CBinaryFunctionProxy", "{3F409A8F-20F5-4531-80DA-99441215C125}", Info<CBinaryFunctionProxy>(),
         Kind::BinaryFunction, [] { return new CBinaryFunctionProxy(Clone(Library::GetModuleFunction()), true); },
         {{"value", Kind::BinaryFunction}}},
        {"CBinaryFunctionsCombination", "{A8FBFEF4-0FFE-41a6-83AC-D8B94B84AABF}",
         Info<CBinaryFunctionsCombination>(), Kind::BinaryFunction,
         [] {
             // The two operands differ and power depends on their order: x to the power 2 is not 2
             // to the power x. An exchange of func1 and func2 in storage therefore shows up in the
             // samples.
             return new CBinaryFunctionsCombination(Clone(Library::GetXFunction()), new CConstantBinaryFunction(2.0),
                                                    Clone(Library::GetPowerFunction()), true);
         },
         {{"func1", Kind::BinaryFunction}, {"func2", Kind::BinaryFunction}, {"combineFunction", Kind::BinaryFunction}}},
        {"CConstantBinaryFunction", "{D21815E0-885C-4996-B493-90E08E953055}", Info<CConstantBinaryFunction>(),
         Kind::BinaryFunction, [] { return new CConstantBinaryFunction(1e-7); }, {}},
        // Constants.
        {"CConstant", "{8794ACBA-1CC8-4ab8-902F-3A2C352E66CE}", Info<CConstant>(), Kind::Constant,
         [] { return new CConstant(0.1); }, {}},
        {"CConstantComposition", "{83F37E7C-0ABF-4083-9F35-DD6310CC0951}", Info<CConstantComposition>(),
         Kind::Constant,
         [] { return new CConstantComposition(Clone(Library::GetSquareFunction()), new CConstant(3.0), true); },
         {{"function", Kind::Function}, {"constFunction", Kind::Constant}}},
        {"CConstantsCombination", "{5145420A-1DCF-449e-8AC4-0006CF96D0F2}", Info<CConstantsCombination>(),
         Kind::Constant,
         [] {
             // Division also depends on order: 6 by 2 gives 3, while 2 by 6 gives a third, so
             // swapped operands cannot go unnoticed.
             return new CConstantsCombination(new CConstant(6.0), new CConstant(2.0),
                                              Clone(Library::GetDivisionFunction()), true);
         },
         {{"func1", Kind::Constant}, {"func2", Kind::Constant}, {"combineFunction", Kind::BinaryFunction}}},
    };
    return classes;
}

// Reads the object stored by type under `key` through the class's interface; null when nothing was made.
ITypeSerializable* ReadTyped(const IReadDataStream& stream, const char* key, Kind kind)
{
    // The deserializer is a template on the interface, so a kind known only at run time has to be
    // turned into one of three separate instantiations. The caller takes ownership of the returned
    // object.
    switch (kind)
    {
    case Kind::Function:
    {
        // Starting from null matters: if the read reports success without making an object, the
        // caller still gets null instead of an indeterminate pointer.
        IFunction* object = nullptr;
        TRuntimeDeSerializer<IFunction> reader(&object);
        return stream.ReadObject(key, reader) ? object : nullptr;
    }
    case Kind::BinaryFunction:
    {
        IBinaryFunction* object = nullptr;
        TRuntimeDeSerializer<IBinaryFunction> reader(&object);
        return stream.ReadObject(key, reader) ? object : nullptr;
    }
    case Kind::Constant:
    {
        IConstant* object = nullptr;
        TRuntimeDeSerializer<IConstant> reader(&object);
        return stream.ReadObject(key, reader) ? object : nullptr;
    }
    }
    // Reached only for a value outside the three kinds, since every case above returns.
    return nullptr;
}

// The object written by type into an XML document, saved as text, parsed again and read back by its class id.
std::unique_ptr<ITypeSerializable> XmlRoundTrip(const ITypeSerializable& object, Kind kind, std::string& text)
{
    {
        // The writing document lives in its own block and is gone before the text is parsed, so
        // the object read back can depend on nothing but the text.
        CXmlDataObject xml("state");
        EXPECT_TRUE(xml.WriteObject("object", CTypeSerializer(&object)));
        char* saved = nullptr;
        EXPECT_TRUE(xml.SaveToString(&saved));
        // Building a std::string from a null pointer is undefined, so a save that yields nothing
        // becomes an empty text. The text goes out through the parameter to let callers print it
        // on failure and compare two documents.
        text = saved ? saved : "";
        // The saved text is an array that belongs to the caller, hence delete[] once it has been
        // copied.
        delete[] saved;
    }
    // The root name differs from the "state" used for writing, so finding "object" afterwards must
    // not depend on the name given to this constructor.
    CXmlDataObject loaded("other");
    // A text that cannot be parsed ends in null, the same answer as an object that could not be
    // read; the round-trip test stops on either and prints the text.
    if (!loaded.Parse(text.c_str(), text.size()))
        return nullptr;
    return std::unique_ptr<ITypeSerializable>(ReadTyped(loaded, "object", kind));
}

ITypeSerializable* CreateByClassId(const StoredClass& c)
{
    // Asks the registry for an object in its default state, unlike make, which fills it. The
    // conditional operator needs one common type for its branches, so each interface pointer is
    // cast to ITypeSerializable first. Any kind other than the two named ones is created as a
    // constant. The caller owns the result.
    return static_cast<ITypeSerializable*>(
        c.kind == Kind::Function         ? static_cast<ITypeSerializable*>(Zolva::Runtime::CreateObject<IFunction>(
                                               c.classId))
        : c.kind == Kind::BinaryFunction ? static_cast<ITypeSerializable*>(
                                               Zolva::Runtime::CreateObject<IBinaryFunction>(c.classId))
                                         : static_cast<ITypeSerializable*>(
                                               Zolva::Runtime::CreateObject<IConstant>(c.classId)));
}

TEST(FunctionObjectsStorage, EveryClassHasItsNameIdAndRegistration)
{
    // Holds std::string, so ids are compared by content and a class id pasted into two rows
    // collapses into one entry.
    std::set<std::string> ids;
    for (const StoredClass& c : Classes())
    {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.name, c.typeInfo->GetName());
        EXPECT_STREQ(c.classId, c.typeInfo->GetId());
        std::unique_ptr<ITypeSerializable> made(c.make());
        // Unlike the EXPECT_STREQ checks above, this compares the addresses of the two texts: the
        // object must return the same pointer as its type info, not an equal copy.
        EXPECT_EQ(c.typeInfo->GetId(), made->GetTypeId()) << "the very text the class is registered under";
        // Checks the negative answers too. For CConstant the expected results are false, false,
        // true.
        for (Kind kind : {Kind::Function, Kind::BinaryFunction, Kind::Constant})
            EXPECT_EQ(kind == c.kind, Zolva::Runtime::ImplementsInterface(c.classId, InterfaceIdOf(kind)));
        ids.insert(c.classId);
    }
    // The sizes differ as soon as two rows share an id.
    EXPECT_EQ(Classes().size(), ids.size());
    // Pins the size of the table: 8 classes of one variable, 21 library classes, 4 more of two
    // variables and 3 constants make 36. Adding or removing a row means changing this number.
    EXPECT_EQ(36u, ids.size());
}

TEST(FunctionObjectsStorage, RegistryDefaultsCanBeCopiedEvaluatedAndDestroyedAtOnce)
{
    for (const StoredClass& c : Classes())
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ITypeSerializable> created(CreateByClassId(c));
        // A null here ends the whole test, not just this row, because the lines below dereference
        // the object.
        ASSERT_NE(nullptr, created);
        EXPECT_STREQ(c.classId, created->GetTypeId());
        // Taken before cloning and kept as plain numbers, so the comparison at the end does not
        // need the original object.
        const std::vector<double> values = Samples(*created);
        EXPECT_FALSE(values.empty());
        // Clone is called through the interface of the row's kind, so the object is first cast to
        // it. The reference form of dynamic_cast throws if the object does not have that
        // interface, which fails the test instead of passing a null on.
        std::unique_ptr<ITypeSerializable> clone(dynamic_cast<ITypeSerializable*>(
            c.kind == Kind::Function         ? static_cast<ITypeSerializable*>(
                                                   dynamic_cast<IFunction&>(*created).Clone())
            : c.kind == Kind::BinaryFunction ? static_cast<ITypeSerializable*>(
                                                   dynamic_cast<IBinaryFunction&>(*created).Clone())
                                             : static_cast<ITypeSerializable*>(
                                                   dynamic_cast<IConstant&>(*created).Clone())));
        // The original goes away before the clone is sampled. A clone that still leaned on members
        // owned by the original would be caught using destroyed objects.
        created.reset();
        EXPECT_TRUE(SameValues(values, Samples(*clone)));
    }
}

TEST(FunctionObjectsStorage, EveryClassRoundTripsThroughXmlByClassId)
{
    for (const StoredClass& c : Classes())
    {
        SCOPED_TRACE(c.name);
        // Uses the filled object, not the registry default, so a reader that restored nothing
        // would differ in its values.
        std::unique_ptr<ITypeSerializable> written(c.make());
        std::string text;
        std::unique_ptr<ITypeSerializable> read = XmlRoundTrip(*written, c.kind, text);
        ASSERT_NE(nullptr, read) << text;
        EXPECT_NE(written.get(), read.get());
        EXPECT_STREQ(c.classId, read->GetTypeId());
        EXPECT_TRUE(SameValues(Samples(*written), Samples(*read))) << text;

        // The key comes back as an array owned by the caller, which is why it is held as char[]
        // and released with delete[].
        std::unique_ptr<char[]> contentKey(CTypeSerializer::MakeContentKey(c.classId));
        // Ties the stored form to the class id: the content has to appear under the key derived
        // from that id, not merely be readable by the same code that wrote it.
        EXPECT_NE(std::string::npos, text.find(contentKey.get())) << text;

        // What was read writes the same document again.
        std::string again;
        std::unique_ptr<ITypeSerializable> readAgain = XmlRoundTrip(*read, c.kind, again);
        // Comparing the documents covers state that the samples might not reveal, such as a stored
        // detail that does not affect the computed values.
        EXPECT_EQ(text, again);
    }
}

TEST(FunctionObjectsStorage, EmptyCompleteStream_GivesFalseAndTheRegistryDefault)
{
    for (const StoredClass& c : Classes())
    {
        SCOPED_TRACE(c.name);
        // Starts with content other than the default, so ending up equal to the default shows that
        // the failed read reset the object and did not just leave it alone.
        std::unique_ptr<ITypeSerializable> object(c.make());
        std::unique_ptr<ITypeSerializable> defaults(CreateByClassId(c));
        CMemDataObject empty;
        // Only the library classes have no data, so nothing is missing for them.
        const bool hasData = std::string(c.name).find("TBinaryFunction") != 0;
        // The name must begin with "TBinaryFunction" to count as a library class.
        // CConstantBinaryFunction does not match, so it is expected to answer false like the other
        // classes with data.
        EXPECT_EQ(!hasData, object->DeSerialize(empty));
        EXPECT_TRUE(SameValues(Samples(*defaults), Samples(*object)));
    }
}

// Writes the stored data of a holder class with every member damaged the same way.
void WriteDamagedMembers(IWriteDataStream& stream, const StoredClass& c, Damage damage, int listCount)
{
    for (const Member& member : c.members)
    {
        if (std::string(member.key) != "functions")
        {
            // The interface id tells the helper which kind the reader of this member expects, so
            // the damage can be made relative to it.
            WriteDamaged(stream, member.key, damage, InterfaceIdOf(member.kind));
            continue;
        }
        // Mirrors the stored list layout: "itemCount" followed by "item0", "item1" and so on. The
        // count itself is intact and only the items are damaged. WriteDamaged stands before the &&
        // so that one failed write does not skip the items after it.
        stream.WriteObject("functions", CWriter([damage, listCount](IWriteDataStream& list) {
                               bool ok = list.WriteInt("itemCount", listCount);
                               for (int i = 0; i < listCount; ++i)
                                   ok = WriteDamaged(list, ("item" + std::to_string(i)).c_str(), damage,
                                                     kIFunctionId) &&
                                        ok;
                               return ok;
                           }));
    }
}

// For each damage and each class with members: the class's stored form with its members damaged, and a new object
// of the class to read it into.
template <class Check>
void ForEachDamagedStorage(std::initializer_list<Damage> damages, Check check)
{
    // Every pair of damage and class gets a fresh stream and a fresh object, so nothing carries
    // over from one case to the next. The object is destroyed after check returns, so check must
    // not keep the reference.
    for (Damage damage : damages)
    {
        for (const StoredClass& c : Classes())
        {
            // Leaves the 12 holder classes. Without members there is nothing to damage, and the
            // stream would be empty.
            if (c.members.empty())
                continue;
            SCOPED_TRACE(std::string(c.name) + " damage " + std::to_string(static_cast<int>(damage)));
            CMemDataObject stream;
            // The 4 equals the count set in Fill, so the stored list length agrees with that of
            // the object it is read into, and the incremental test can expect unchanged values.
            WriteDamagedMembers(stream, c, damage, 4);
            std::unique_ptr<ITypeSerializable> object(c.make());
            check(c, stream, *object);
        }
    }
}

TEST(FunctionObjectsStorage, DamagedMembers_CompleteStreamGivesFalseAndDefaults)
{
    // Four damages on 12 holder classes give 48 cases. A complete stream treats a member that
    // cannot be read as an error and falls back to the default state, even though the object held
    // good members before.
    ForEachDamagedStorage({Damage::MissingType, Damage::UnknownType, Damage::WrongKind, Damage::BadContent},
                          [](const StoredClass& c, const CMemDataObject& stream, ITypeSerializable& object) {
                              std::unique_ptr<ITypeSerializable> defaults(CreateByClassId(c));
                              EXPECT_FALSE(object.DeSerialize(stream));
                              EXPECT_TRUE(SameValues(Samples(*defaults), Samples(object)));
                              // The object stays whole: it writes and reads itself again.
                              CMemDataObject again;
                              // The same object is used for writing and reading, so members left
                              // dangling by the failed read would be touched here.
                              EXPECT_TRUE(object.Serialize(again));
                              EXPECT_TRUE(object.DeSerialize(again));
                          });
}

TEST(FunctionObjectsStorage, DamagedMembers_IncrementalStreamKeepsTheObject)
{
    // The same damaged data has the opposite outcome here: the read succeeds and the old members
    // stay. BadContent is not in this list, so the test says nothing about it for incremental
    // streams.
    ForEachDamagedStorage({Damage::MissingType, Damage::UnknownType, Damage::WrongKind},
                          [](const StoredClass&, const CMemDataObject& stream, ITypeSerializable& object) {
                              // Must be sampled before the read, because DeSerialize works on the
                              // object in place.
                              const std::vector<double> before = Samples(object);
                              EXPECT_TRUE(object.DeSerialize(IncrementalReadStream(stream)));
                              EXPECT_TRUE(SameValues(before, Samples(object)));
                          });
}

TEST(FunctionObjectsStorage, IncrementalStreamWithoutKeys_KeepsEveryObject)
{
    for (const StoredClass& c : Classes())
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ITypeSerializable> object(c.make());
        const std::vector<double> before = Samples(*object);
        CMemDataObject empty;
        // A constant composition answers false for a missing key even in an incremental stream.
        const bool expected = c.name != std::string("CConstantComposition");
        // CConstantComposition returns false here, yet its values must still be kept, as the next
        // check requires. This concerns absent keys only: in the damaged-member test above, where
        // its keys are present, it is expected to answer true.
        EXPECT_EQ(expected, object->DeSerialize(IncrementalReadStream(empty)));
        EXPECT_TRUE(SameValues(before, Samples(*object)));
    }
}

} // namespace
