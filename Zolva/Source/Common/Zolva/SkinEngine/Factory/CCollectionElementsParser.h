#pragma once

#include "Zolva/Core/Containers/CNamedAttributes.h"

#include <memory>
#include <vector>

namespace Zolva {
namespace AppEngine {

class CForEachSkinCollection;
class CModelElementContext;
class CSkinCollection;
class CSkinCollectionBase;
class ISkinCollectionItemFactory;

// COLLECTION and FOREACH in both passes: collections whose items are built from the recorded content of the
// element. The parse pass makes the collection (owned by the model), its ".count" parameter when required and its
// deferred count or source bindings, and keeps it pending until its end hands it the item factory of the recorded
// content. The pre-parse pass replays the recorded content once with every item's name as a pattern, so that all
// the ids an item needs are required. Keeps the collections made since the last finish (not owned) and the
// attributes of the open pre-parse recordings (owned). Works over the factory's shared context, which outlives it.
class CCollectionElementsParser
{
public:
    explicit CCollectionElementsParser(CModelElementContext& context)
        : m_Context(context), m_pPendingCollection(nullptr), m_pPendingForEach(nullptr)
    {
    }
    CCollectionElementsParser(const CCollectionElementsParser&) = delete;
    CCollectionElementsParser& operator=(const CCollectionElementsParser&) = delete;

    // The parse pass: the begin handlers make the pending collection and start recording the element's content;
    // the end handlers hand it the item factory of the recording.
    bool ParseCollectionElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseForEachElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseCollectionEnd();
    bool ParseForEachEnd();
    // Hand the item factory (owned) to the pending collection of the kind and clear it; without one the item
    // factory is deleted. Both answer true.
    bool SetCollectionItemFactory(ISkinCollectionItemFactory* factory);
    bool SetForEachItemFactory(ISkinCollectionItemFactory* factory);

    // The pre-parse pass (one begin handler for both kinds).
    bool PreParseCollectionElement(const Containers::IConstNamedAttributes& attributes);
    bool PreParseCollectionEnd();
    bool PreParseForEachEnd();

    // The collections made since the last ClearCollections, in element order (they belong to the model).
    const std::vector<CSkinCollectionBase*>& GetCollections() const { return m_Collections; }
    void ClearCollections();
    // Forgets the collections waiting for their item factory.
    void ForgetPendingCollections();
    // Drops the attributes of the pre-parse recordings still open.
    void ForgetRecordings();

private:
    // Replays the content recorded by the pre-parse begin once, with every item's name as a pattern.
    bool PreParseRecordedContent(bool forEach);
    // The item factory of the recorded content (null without a recording).
    ISkinCollectionItemFactory* CreateModelItemFactory();

    CModelElementContext& m_Context;
    std::vector<CSkinCollectionBase*> m_Collections;
    CSkinCollection* m_pPendingCollection;
    CForEachSkinCollection* m_pPendingForEach;
    // The attributes of the collection elements whose content the pre-parse pass is recording.
    std::vector<std::unique_ptr<Containers::CNamedAttributes>> m_PreParseCollections;
};

} // namespace AppEngine
} // namespace Zolva
