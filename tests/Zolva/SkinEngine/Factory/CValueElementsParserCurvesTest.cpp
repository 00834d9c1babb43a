/*
 * Loads small models of curve, surface, string and property elements and checks the objects that
 * result. Two routes are used: Load goes through the factory and yields objects that can be read
 * and changed, while ParseUnrequired hands the text straight to the parser with no id required,
 * which separates the checks made on every element from those made only when an object is built.
 * The formula and value-parameter tests then change a parameter and read the dependent object
 * again, to show that the connections stay live after loading.
 */
#include "SkinModelFactoryTestSupport.h"

#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureCustomProperty.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"

#include <gtest/gtest.h>

#include <string>

using namespace SkinModelFactoryTest;

namespace {

struct CCurvesFixture : CFactoryFixture
{
    // With false as the second argument, elements that no other element names are still created;
    // tests that load a single lone element depend on this.
    bool Load(const std::string& elements) { return factory.ParseModelBuffer(ModelText(elements).c_str(), false); }
    // The parse pass alone over elements that nothing requires.
    bool ParseUnrequired(const std::string& elements)
    {
        // The buffer goes directly to the parser here and not through ParseModelBuffer, so the
        // root element name is set by hand first.
        parser.SetRootElementName("MODEL");
        return parser.ParseBuffer(ModelText(elements).c_str());
    }
    template <class I>
    I* Get(const char* id)
    {
        // A miss is recorded with EXPECT because the ASSERT macros need a function returning void.
        // The null pointer then goes back to the caller, who must check it with ASSERT_NE before
        // using it.
        I* object = Find<I>(model, id);
        EXPECT_NE(nullptr, object) << id;
        return object;
    }
};

// An element the factory refuses, and the error it logs.
struct SRefusedElement
{
    const char* element;
    const char* message;
};

} // namespace

TEST(CSkinModelFactoryCurves, ACurveStartsAsItsYDefaultWithTwoDescribedAxes)
{
    CCurvesFixture fixture;
    ASSERT_TRUE(fixture.Load("<CURVE id='shape' x_min='20' x_max='20000' x_unit='Hz' x_name='Frequency' "
                             "y_min='-1' y_max='1' y_default='0.5' y_type='enumeration' y_enum_values='a;b;c' "
                             "name='ignored'/>"));
    Objects::ICaptureCurve* curve = fixture.Get<Objects::ICaptureCurve>("shape");
    ASSERT_NE(nullptr, curve);
    // The default holds for any x. Both 100, inside the range 20 to 20000, and -3, below x_min,
    // read 0.5, so the axis range doesn't limit where the curve can be read.
    EXPECT_EQ(0.5, curve->GetValue().GetValue(100));
    EXPECT_EQ(0.5, curve->GetValue().GetValue(-3));
    EXPECT_EQ(20000, curve->GetInfo().GetXInfo().GetMax());
    EXPECT_STREQ("Hz", curve->GetInfo().GetXInfo().GetUnit());
    EXPECT_STREQ("Frequency", curve->GetInfo().GetXInfo().GetName());
    // The y axis's own enumeration, with its own prefix: three values from -1.
    EXPECT_EQ(1, curve->GetInfo().GetYInfo().GetMax());
    // The curve's own name is not read, only the axes' names.
    const char* name = curve->GetInfo().GetName();
    // A null name and an empty one both count as not set.
    EXPECT_TRUE(!name || !*name) << name;
}

TEST(CSkinModelFactoryCurves, ASurfaceStartsAsItsZDefault)
{
    CCurvesFixture fixture;
    ASSERT_TRUE(fixture.Load("<SURFACE id='field' x_max='10' y_max='20' z_min='-5' z_max='5' z_default='-2'/>"));
    Objects::ICaptureSurface* surface = fixture.Get<Objects::ICaptureSurface>("field");
    ASSERT_NE(nullptr, surface);
    // The point (3, 4) is arbitrary: a new surface has the same value, z_default, at every point.
    EXPECT_EQ(-2, surface->GetValue().GetValue(3, 4));
    EXPECT_EQ(10, surface->GetInfo().GetXInfo().GetMax());
    EXPECT_EQ(20, surface->GetInfo().GetYInfo().GetMax());
    EXPECT_EQ(5, surface->GetInfo().GetZInfo().GetMax());
}

TEST(CSkinModelFactoryCurves, FormulaCurvesAndSurfacesFollowWhatTheyName)
{
    CCurvesFixture fixture;
    // The formulas come before the curve, surface and parameter they name. Loading must therefore
    // cope with names whose objects appear later in the text.
    ASSERT_TRUE(fixture.Load("<FORMULA_CURVE id='scaled' variable='f' formula='gain*shape(f)' y_max='9'/>"
                             "<FORMULA_SURFACE id='sum' x_variable='a' y_variable='b' formula='field(a, b) + gain'/>"
                             "<CURVE id='shape' y_default='2'/><SURFACE id='field' z_default='3'/>"
                             "<PARAM id='gain' max='10' default='1'/>"));
    Objects::IConstCaptureCurve* scaled = fixture.Get<Objects::IConstCaptureCurve>("scaled");
    Objects::IConstCaptureSurface* sum = fixture.Get<Objects::IConstCaptureSurface>("sum");
    ASSERT_NE(nullptr, scaled);
    ASSERT_NE(nullptr, sum);
    // With gain 1 and shape constant at 2, scaled is 1*2 = 2 at any f. With field constant at 3,
    // sum is 3+1 = 4.
    EXPECT_EQ(2, scaled->GetValue().GetValue(7));
    // The axis limit comes from the element's y_max attribute, not from the values the formula
    // yields.
    EXPECT_EQ(9, scaled->GetInfo().GetYInfo().GetMax());
    EXPECT_EQ(4, sum->GetValue().GetValue(1, 2));
    // Only gain changes, and both formulas must follow without a reload: 3*2 = 6 for the curve and
    // 3+3 = 6 for the surface.
    fixture.Param("gain")->SetValue(3);
    EXPECT_EQ(6, scaled->GetValue().GetValue(7));
    EXPECT_EQ(6, sum->GetValue().GetValue(1, 2));
}

TEST(CSkinModelFactoryCurves, ValueParametersReadTheirCurveOrSurfaceAtTheirParameters)
{
    CCurvesFixture fixture;
    // The value parameters also precede everything they refer to. At the defaults x=3 and y=4,
    // ramp gives 3*2 = 6 and plane gives 3*4 = 12.
    ASSERT_TRUE(fixture.Load("<CURVE_VALUE_PARAM id='atX' curve_id='ramp' x_param_id='x'/>"
                             "<SURFACE_VALUE_PARAM id='atXY' surface_id='plane' x_param_id='x' y_param_id='y'/>"
                             "<FORMULA_CURVE id='ramp' formula='x*2'/><FORMULA_SURFACE id='plane' formula='x*y'/>"
                             "<PARAM id='x' max='10' default='3'/><PARAM id='y' max='10' default='4'/>"));
    Objects::IConstCaptureParam* atX = fixture.Get<Objects::IConstCaptureParam>("atX");
    Objects::IConstCaptureParam* atXY = fixture.Get<Objects::IConstCaptureParam>("atXY");
    ASSERT_NE(nullptr, atX);
    ASSERT_NE(nullptr, atXY);
    EXPECT_EQ(6, atX->GetValue());
    EXPECT_EQ(12, atXY->GetValue());
    // One change of x must reach both value parameters: 5*2 = 10 through the curve and 5*4 = 20
    // through the surface.
    fixture.Param("x")->SetValue(5);
    EXPECT_EQ(10, atX->GetValue());
    EXPECT_EQ(20, atXY->GetValue());
}

TEST(CSkinModelFactoryCurves, MissingIdsOfValueParametersFailButKeepTheObject)
{
    // Each row leaves out one reference id. The message is the same whichever one is missing.
    const SRefusedElement cases[] = {
        {"<CURVE_VALUE_PARAM id='v' curve_id='c'/>", "Cannot create curve, an id field is missing."},
        {"<CURVE_VALUE_PARAM id='v' x_param_id='p'/>", "Cannot create curve, an id field is missing."},
        {"<SURFACE_VALUE_PARAM id='v' surface_id='s' x_param_id='p'/>",
         "Cannot create surface, an id field is missing."},
        {"<SURFACE_VALUE_PARAM id='v' x_param_id='p' y_param_id='p'/>",
         "Cannot create surface, an id field is missing."},
    };
    for (const SRefusedElement& c : cases)
    {
        SCOPED_TRACE(c.element);
        CCurvesFixture fixture;
        // The curve, surface and parameter that the rows refer to all exist, so the missing
        // attribute is the only reason for the load to fail.
        EXPECT_FALSE(fixture.Load(std::string(c.element) + "<CURVE id='c'/><SURFACE id='s'/><PARAM id='p'/>"));
        EXPECT_TRUE(fixture.log.Has(IMessageLog::kError, c.message));
        // The failure concerns the connection, not the object: v stays in the model even though
        // the load returns false.
        EXPECT_NE(nullptr, CFactoryFixture::Find<Objects::IConstCaptureParam>(fixture.model, "v"));
    }
}

TEST(CSkinModelFactoryCurves, EmptyIdsAndInvalidFormulas)
{
    // An absent id and id='' are treated alike, and an absent formula counts as an invalid one.
    // The value-parameter elements word their errors as 'curve' and 'surface', although the
    // objects they create are parameters.
    const SRefusedElement cases[] = {
        {"<CURVE/>", "Cannot create curve, id field is empty."},
        {"<FORMULA_CURVE formula='x'/>", "Cannot create curve, id field is empty."},
        {"<CURVE_FROM_PARAM_OVER_TIME id=''/>", "Cannot create curve, id field is empty."},
        {"<CURVE_VALUE_PARAM/>", "Cannot create curve, id field is empty."},
        {"<SURFACE/>", "Cannot create surface, id field is empty."},
        {"<FORMULA_SURFACE formula='x'/>", "Cannot create surface, id field is empty."},
        {"<SURFACE_FROM_CURVE_OVER_TIME/>", "Cannot create surface, id field is empty."},
        {"<SURFACE_VALUE_PARAM/>", "Cannot create surface, id field is empty."},
        {"<STRING/>", "Cannot create string, id field is empty."},
        {"<PROPERTY/>", "Cannot create property, id field is empty."},
        {"<FORMULA_CURVE id='f' formula='x +'/>", "Cannot create curve, invalid formula."},
        {"<FORMULA_CURVE id='f'/>", "Cannot create curve, invalid formula."},
        {"<FORMULA_SURFACE id='f' formula='(x'/>", "Cannot create surface, invalid formula."},
    };
    for (const SRefusedElement& c : cases)
    {
        SCOPED_TRACE(c.element);
        CCurvesFixture fixture;
        // Nothing requires these elements, yet they fail. The id and the formula are thus checked
        // even for an element that would not be built.
        EXPECT_FALSE(fixture.ParseUnrequired(c.element));
        EXPECT_TRUE(fixture.log.Has(IMessageLog::kError, c.message));
    }
}

TEST(CSkinModelFactoryCurves, UnrequiredElementsCreateNothing)
{
    CCurvesFixture fixture;
    // Elements g to j lack the reference ids they would need, and the parse still succeeds. Unlike
    // the element's own id and formula, those references don't matter while the object itself
    // isn't required.
    EXPECT_TRUE(fixture.ParseUnrequired("<CURVE id='a'/><FORMULA_CURVE id='b' formula='x'/><SURFACE id='c'/>"
                                        "<FORMULA_SURFACE id='d' formula='x+y'/><STRING id='e'/><PROPERTY id='f'/>"
                                        "<CURVE_VALUE_PARAM id='g'/><SURFACE_VALUE_PARAM id='h'/>"
                                        "<CURVE_FROM_PARAM_OVER_TIME id='i'/><SURFACE_FROM_CURVE_OVER_TIME id='j'/>"));
    for (const char* id : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"})
        EXPECT_EQ(nullptr, fixture.model.GetAllObjects().Find(id)) << id;
}

TEST(CSkinModelFactoryStrings, AStringStartsAtItsDefaultAndATakenIdDoesNotFailTheElement)
{
    CCurvesFixture fixture;
    ASSERT_TRUE(fixture.Load("<STRING id='title' default='Equaliser' name='Title' comment='window title'/>"
                             "<PROPERTY id='shape' name='Shape' comment='band shape'/>"));
    Objects::ICaptureString* title = fixture.Get<Objects::ICaptureString>("title");
    ASSERT_NE(nullptr, title);
    EXPECT_STREQ("Equaliser", title->GetValue());
    EXPECT_STREQ("Equaliser", title->GetInfo().GetDefaultValue());
    EXPECT_STREQ("Title", title->GetInfo().GetName());
    EXPECT_STREQ("window title", title->GetInfo().GetComment());
    Objects::ICaptureCustomProperty* shape = fixture.Get<Objects::ICaptureCustomProperty>("shape");
    ASSERT_NE(nullptr, shape);
    EXPECT_STREQ("Shape", shape->GetInfo().GetName());
    EXPECT_STREQ("band shape", shape->GetInfo().GetComment());

    // The second half gives a string and a property the id of a parameter that already exists.
    for (const char* element : {"<STRING id='gain'/>", "<PROPERTY id='gain'/>"})
    {
        SCOPED_TRACE(element);
        CCurvesFixture taken;
        taken.parser.SetRootElementName("MODEL");
        // The entry '*' makes every id required, so the bare parse pass builds both elements
        // without a pre-parse pass.
        taken.model.GetRequiredIds().Add("*");
        // PARAM comes first and takes the id. The second element then logs an error, but the parse
        // result stays true.
        EXPECT_TRUE(taken.parser.ParseBuffer(ModelText(std::string("<PARAM id='gain'/>") + element).c_str()));
        EXPECT_TRUE(taken.log.Has(IMessageLog::kError,
                                  "'gain' : this object identifier already exists, use another identifier."));
    }
}
