// Fuzz target: arbitrary bytes as a model description, read by the model factory (pre-parse and parse passes) into
// a skin model, which is then enabled and gets a few parameter values chosen by the input's bytes: each change runs
// the model's links, formula objects and collections. Besides crashes and sanitizer reports it checks that a
// parameter keeps a value written inside its range, and that a second model built from the same text holds the
// same ids. Reading other files is the parser's own target's business: inputs that name INCLUDE are skipped, and
// so are inputs whose collections would be built by the thousand (each item is a parse of its own).
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/SkinEngine/Model/CSkinModel.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Zolva::AppEngine::CSkinModel;
using Zolva::DataModel::Objects::ICaptureParam;

// The most items a collection of an accepted input asks for through its count attributes.
const long kMaxCount = 16;
// The most collections an accepted input holds.
const int kMaxCollections = 8;
// The most parameters changed after the load.
const size_t kMaxChanges = 4;

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "ModelFactoryFuzz: %s\n", what.c_str());
    std::abort();
}

size_t CountOf(const std::string& text, const char* word)
{
    size_t count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

// Whether every count attribute ("count", "min_count", "max_count") holds a plain number of at most kMaxCount
// (a variable or a longer text could ask for thousands of items).
bool CountsAreSmall(const std::string& text)
{
    for (size_t at = text.find("count"); at != std::string::npos; at = text.find("count", at + 1))
    {
        size_t next = text.find_first_not_of(" \t\r\n", at + 5);
        if (next == std::string::npos || text[next] != '=')
            continue;
        next = text.find_first_not_of(" \t\r\n", next + 1);
        if (next == std::string::npos)
            return true;
        const char quote = text[next];
        const size_t end = text.find(quote, next + 1);
        if (end == std::string::npos)
            return true;
        const std::string value = text.substr(next + 1, end - next - 1);
        if (value.empty() || value.size() > 3 || value.find_first_not_of("-0123456789") != std::string::npos ||
            std::strtol(value.c_str(), nullptr, 10) > kMaxCount)
            return false;
    }
    return true;
}

bool Accepted(const std::string& text)
{
    return text.find("INCLUDE") == std::string::npos &&
           CountOf(text, "COLLECTION") + CountOf(text, "FOREACH") <= static_cast<size_t>(kMaxCollections) &&
           CountsAreSmall(text);
}

// The ids of the writable parameters of the model, in the dictionary's order.
std::vector<std::string> ParamIds(CSkinModel& model)
{
    std::vector<std::string> ids;
    std::unique_ptr<Zolva::Containers::IConstValueIterator<const char*>> it(model.GetAllObjects().GetIds());
    for (it->MoveToFirst(); !it->IsAtEnd(); it->MoveToNext())
    {
        if (Zolva::AppEngine::TGetModelObject<ICaptureParam>(model.GetAllObjects(), it->GetCurrent(), false))
            ids.push_back(it->GetCurrent());
    }
    return ids;
}

// Every id of the model, in the dictionary's order.
std::vector<std::string> AllIds(CSkinModel& model)
{
    std::vector<std::string> ids;
    std::unique_ptr<Zolva::Containers::IConstValueIterator<const char*>> it(model.GetAllObjects().GetIds());
    for (it->MoveToFirst(); !it->IsAtEnd(); it->MoveToNext())
        ids.push_back(it->GetCurrent());
    return ids;
}

// A model with its log, parser and factory, loaded from the text.
struct SLoadedModel
{
    explicit SLoadedModel(const char* text)
        : model(nullptr, nullptr, &log), parser(&log), factory(&log, parser, model, nullptr)
    {
        factory.ParseModelBuffer(text, true);
    }
    Zolva::CoreUtilities::CMemMessageLog log;
    CSkinModel model;
    Zolva::AppEngine::CSkinParser parser;
    Zolva::AppEngine::CSkinModelFactory factory;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The text ends at the first zero byte, as a model file read into memory does.
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!Accepted(text))
        return 0;
    std::vector<std::string> firstIds;
    {
        SLoadedModel loaded(text.c_str());
        firstIds = AllIds(loaded.model);
        loaded.model.SetEnabled(true);
        for (size_t change = 0; change < kMaxChanges && change < size; ++change)
        {
            // Taken afresh each time: a change may add or remove collection items.
            const std::vector<std::string> ids = ParamIds(loaded.model);
            if (ids.empty())
                break;
            const std::string& id = ids[data[change] % ids.size()];
            ICaptureParam* param =
                Zolva::AppEngine::TGetModelObject<ICaptureParam>(loaded.model.GetAllObjects(), id.c_str(), false);
            const Zolva::DataModel::Objects::IConstParamInfo& info = param->GetInfo();
            const uint8_t byte = data[size - 1 - change];
            // A collection's count parameter gets a small count: every item is a parse of its own.
            const bool count = id.size() > 6 && id.compare(id.size() - 6, 6, ".count") == 0;
            const double value =
                count ? static_cast<double>(byte % (kMaxCount + 1))
                      : info.GetMin() + (info.GetMax() - info.GetMin()) * (byte / 255.0);
            param->SetValue(value);
            if (std::isfinite(value) && !std::isfinite(param->GetValue()))
                Fail("parameter '" + id + "' holds a value that is not finite after a finite one was written");
        }
        loaded.model.SetEnabled(false);
    }
    // The load itself does not depend on anything but the text.
    SLoadedModel second(text.c_str());
    if (AllIds(second.model) != firstIds)
        Fail("two loads of the same text give different ids");
    return 0;
}
