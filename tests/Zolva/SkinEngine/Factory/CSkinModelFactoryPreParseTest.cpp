/*
 * Runs model elements through the factory's pre-parse pass and checks what that pass leaves
 * behind: the return value, the ids added to the model's required set, and the errors logged. Both
 * tests are tables. Each row's element is wrapped by ModelText and parsed by a fresh
 * CFactoryFixture, so an id required by one row can't satisfy the checks of another. The first
 * table is about which attributes turn into required ids, the second about the exact wording of
 * failures.
 */
#include "SkinModelFactoryTestSupport.h"

#include <gtest/gtest.h>

using namespace SkinModelFactoryTest;

TEST(CSkinModelFactoryPreParse, EachElementRequiresTheIdsItNames)
{
    // A failing row may still list required ids: the trigger with formula '1 +' returns false, yet
    // 'act' has already been added. Ids in notRequired must be absent whether the pass succeeds or
    // fails.
    struct Case
    {
        std::string element;
        bool result;
        std::vector<const char*> required;
        std::vector<const char*> notRequired;
    };
    const Case cases[] = {
        {"<PARAM_LINK from='a' to='b'/>", true, {"a", "b"}, {}},
        {"<PARAM_TO_STRING_LINK from='a' to='b'/>", true, {"a", "b"}, {}},
        {"<CURVE_LINK from='a' to='b'/>", true, {"a", "b"}, {}},
        {"<SURFACE_LINK from='a' to='b'/>", true, {"a", "b"}, {}},
        {"<STRING_LINK from='a' to='b'/>", true, {"a", "b"}, {}},
        {"<PARAM_ANIMATED_LINK from='a' to='b'/>", true, {"a", "b"}, {}},
        {"<PROPERTY_LINK from='a' to='b'/>", true, {"a", "b"}, {}},
        {"<PARAM_LINK from='a'/>", false, {}, {"a"}},
        {"<PARAM_MULTI_LINK from='a;b' to='c;d'/>", true, {"a", "b", "c", "d"}, {"a;b"}},
        {"<CURVE_MULTI_LINK from='a' to='c;d'/>", true, {"a", "c", "d"}, {}},
        {"<STRING_MULTI_LINK from='a;b' to=''/>", false, {}, {"a", "b"}},
        {"<PARAM_CONNECTION id1='a' id2='b'/>", true, {"a", "b"}, {}},
        {"<PARAM_CONNECTION id1='a'/>", false, {}, {"a"}},
        {"<PARAM id='p'/>", true, {}, {"p"}},
        {"<PARAM id='p' persistent='true'/>", true, {"p"}, {}},
        {"<CURVE id='c' exposed='true'/>", true, {"c"}, {}},
        {"<SURFACE id='s' persistent='True'/>", true, {}, {"s"}},
        {"<STRING id='t' exposed='true'/>", true, {"t"}, {}},
        {"<PROPERTY id='q' persistent='true'/>", true, {"q"}, {}},
        {"<FUNCTION_INVOKE_ACTION id='open' function='OpenUrl' arg_url='site.url'/>", true, {"site.url"}, {"open"}},
        {"<FUNCTION_INVOKE_ACTION function='OpenUrl' arg_url=\"'http://x'\"/>", true, {}, {"'http://x'"}},
        {"<FUNCTION_INVOKE_ACTION function='Other' arg_url='site.url'/>", true, {}, {"site.url"}},
        {"<ACTION_TRIGGER action_id='act' event_id='e1;e2' event_ids='e3' requires='r1;r2' "
         "condition_formula='gate &gt; level'/>",
         true,
         {"act", "e1", "e2", "e3", "r1", "r2", "gate", "level"},
         {}},
        {"<ACTION_TRIGGER action_id='act' condition_formula='1 +'/>", false, {"act"}, {}},
        {"<PARAM_ANIMATOR id='anim' param_id='p'/>", true, {"p"}, {"anim"}},
        {"<CURVE_FROM_PARAM_OVER_TIME id='hist' param_id='p' exposed='true'/>", true, {"p", "hist"}, {}},
        {"<CURVE_VALUE_PARAM id='v' curve_id='c' x_param_id='x'/>", true, {"c", "x"}, {"v"}},
        {"<SURFACE_FROM_CURVE_OVER_TIME id='s' curve_id='c'/>", true, {"c"}, {"s"}},
        {"<SURFACE_VALUE_PARAM id='v' surface_id='s' x_param_id='x' y_param_id='y'/>", true, {"s", "x", "y"}, {"v"}},
        {"<FORMULA_PARAM id='f' formula='a * b' persistent='true'/>", true, {"a", "b", "f"}, {}},
        {"<FORMULA_PARAM id='f' formula='(('/>", false, {}, {"f"}},
        {"<FORMULA_PARAM id='' formula='(('/>", true, {}, {}},
        {"<FORMULA_CURVE id='f' formula='shape(x) * gain' variable='t'/>", true, {"shape", "gain"}, {"x", "t"}},
        {"<FORMULA_SURFACE id='f' formula='map(x, y) + k'/>", true, {"map", "k"}, {"x", "y"}},
        {"<PERSISTENT_PARAMS object_ids='a;b' param_ids='c'/>", true, {"a", "b", "c"}, {}},
        {"<PERSISTENT_OBJECTS object_ids='a'/>", true, {"a"}, {}},
        {"<EXPOSED_OBJECTS param_ids='c;d'/>", true, {"c", "d"}, {}},
        {"<GROUP id='g' object_ids='a;b'/>", true, {"a", "b"}, {"g"}},
        {"<GROUP id='g' object_ids='a' exposed='true'/>", true, {"a", "g"}, {}},
        {"<SCRIPT requires='a;b'/>", true, {"a", "b"}, {}},
        {"<TIMER id='t' persistent='true'/>", true, {}, {"t"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.element);
        CFactoryFixture fixture;
        EXPECT_EQ(c.result, fixture.factory.PreParseModelBuffer(ModelText(c.element).c_str()));
        // The factory counts as pre-parsed only after a pass that succeeded, so this flag must
        // match the return value.
        EXPECT_EQ(c.result, fixture.factory.IsPreParsed());
        for (const char* id : c.required)
            EXPECT_TRUE(fixture.model.GetRequiredIds().Contains(id)) << id;
        // These checks catch ids added by mistake, such as a formula variable, an unsplit list or
        // the element's own id.
        for (const char* id : c.notRequired)
            EXPECT_FALSE(fixture.model.GetRequiredIds().Contains(id)) << id;
        // The pre-parse pass creates nothing.
        EXPECT_EQ(nullptr, fixture.model.GetAllObjects().Find("p"));
    }
}

TEST(CSkinModelFactoryPreParse, FailuresAreReportedInTheElementsOwnWords)
{
    struct Case
    {
        std::string element;
        const char* error;
    };
    // The text before the colon is the element's id when it has one, otherwise its tag:
    // FORMULA_CURVE with id 'shape' reports 'shape:', while a trigger without an id reports
    // 'ACTION_TRIGGER:'. A missing formula and an empty one give the same message as a malformed
    // one.
    const Case cases[] = {
        {"<ACTION_TRIGGER condition_formula='1 +'/>", "ACTION_TRIGGER: cannot create object (invalid formula)"},
        {"<FORMULA_CURVE id='shape' formula='x +'/>", "shape: cannot create object (invalid formula)"},
        {"<FORMULA_SURFACE id='map' formula=''/>", "map: cannot create object (invalid formula)"},
        {"<FORMULA_PARAM id='level'/>", "level: cannot create object (invalid formula)"},
        {"<PARAM_LINK to='b'/>", "PARAM_LINK: invalid link, missing from attribute."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.element);
        CFactoryFixture fixture;
        EXPECT_FALSE(fixture.factory.PreParseModelBuffer(ModelText(c.element).c_str()));
        // Comparing the whole list also proves that one bad element logs exactly one error, with
        // no follow-up message.
        EXPECT_EQ(std::vector<std::string>{c.error}, fixture.log.Lines(IMessageLog::kError));
    }
}
