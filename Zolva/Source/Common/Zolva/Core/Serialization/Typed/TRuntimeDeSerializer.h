#pragma once

#include "Zolva/Core/Core/Commands/TIArgCommand.h"
#include "Zolva/Core/Runtime/CObjectsFactory.h"
#include "Zolva/Core/Serialization/Typed/CTypeSerializer.h"
#include "Zolva/Core/Serialization/IDeSerialize.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"

#include <cstring>
#include <memory>

namespace Zolva {
namespace Serialization {

// Reads one object stored by type (the layout CTypeSerializer writes: "isNull", "type", content key) into a
// pointer-to-I variable, the target. I is a type-serialisable interface with a registry id (its TTypeInfo); a new
// object is created through the class registry under that interface id, so a class id registered only under
// another interface makes no object.
//
// The target is a caller's variable (constructed from its address) or the reader's own slot (default
// construction): a vector of default readers is a list of independent result slots, and copying a reader keeps
// that distinction (a copy of a reader on its own slot targets its own slot, holding the same pointer; a copy of
// a reader on an outside variable targets that variable).
//
// The reader owns nothing. It never deletes the object the target held before the read (its owner decides, see
// TOwnershipWithCloneTypeDeSerializer); an object that the reader creates and whose content then fails to read is
// deleted, so a half-read new object is never handed out. Made on the stack of one DeSerialize call; one thread.
template <class I>
class TRuntimeDeSerializer : public virtual IDeSerialize
{
public:
    // Targets the reader's own slot, which starts null.
    TRuntimeDeSerializer() : m_ppTarget(&m_pSlot), m_pSlot(nullptr), m_pPostCreate(nullptr) {}

    // Targets the caller's variable; a null address makes every read fail.
    explicit TRuntimeDeSerializer(I** target) : m_ppTarget(target), m_pSlot(nullptr), m_pPostCreate(nullptr) {}
    // Targets the caller's variable; every object the reader creates is first handed to postCreate (not owned, may
    // be null), then reads its content.
    TRuntimeDeSerializer(I** target, Zolva::Core::TIArgCommand<I*>* postCreate)
        : m_ppTarget(target), m_pSlot(nullptr), m_pPostCreate(postCreate)
    {
    }

    TRuntimeDeSerializer(const TRuntimeDeSerializer& other)
        : IDeSerialize(other), m_ppTarget(other.TargetsOwnSlot() ? &m_pSlot : other.m_ppTarget),
          m_pSlot(other.m_pSlot), m_pPostCreate(other.m_pPostCreate)
    {
    }

    TRuntimeDeSerializer& operator=(const TRuntimeDeSerializer& other)
    {
        if (this != &other)
        {
            m_ppTarget = other.TargetsOwnSlot() ? &m_pSlot : other.m_ppTarget;
            m_pSlot = other.m_pSlot;
            m_pPostCreate = other.m_pPostCreate;
        }
        return *this;
    }

    // The target's current object (null without target).
    I* Get() const { return m_ppTarget ? *m_ppTarget : nullptr; }
    bool TargetsOwnSlot() const { return m_ppTarget == &m_pSlot; }

    // With E the target's object before the call:
    //  - "isNull" true: the target becomes null; true.
    //  - "isNull" false, or absent from an incremental stream, and "type" present: when E is null or of another
    //    class, a new object of the stored class is created and its content read; the target becomes that object,
    //    or null when none could be made or its content failed, and the result is the content read's. When E is
    //    of the stored class, E reads its content in place and stays the target.
    //  - No "type" in an incremental stream: E (when not null) reads its content in place under its own class.
    //  - Otherwise (no "isNull" in a complete stream, no "type" where one is needed): false, the target keeps E.
    bool DeSerialize(const IReadDataStream& stream) override
    {
        if (!m_ppTarget)
            return false;
        I* existing = *m_ppTarget;
        const bool incremental = stream.IsIncremental();

        bool isNull = false;
        const bool hasIsNull = stream.ReadBool("isNull", isNull);
        if (hasIsNull && isNull)
        {
            *m_ppTarget = nullptr;
            return true;
        }
        if (!hasIsNull && !incremental)
            return false;

        std::unique_ptr<char[]> typeText;
        const bool hasType = stream.ReadString("type", typeText);
        if (hasType)
        {
            const char* typeId = typeText ? typeText.get() : "";
            if (existing && SameText(existing->GetTypeId(), typeId))
                return ReadContent(stream, *existing, typeId);

            I* created = Zolva::Runtime::CreateObject<I>(typeId);
            if (created && m_pPostCreate)
                m_pPostCreate->Execute(created);
            if (created && !ReadContent(stream, *created, typeId))
            {
                delete created;
                created = nullptr;
            }
            *m_ppTarget = created;
            return created != nullptr;
        }
        if (incremental && existing)
            return ReadContent(stream, *existing, existing->GetTypeId());
        return false;
    }

    // Reads the content of `object` of class `typeId`: from the Base64 content key of the class id, else from the
    // plain key "content".
    static bool ReadContent(const IReadDataStream& stream, I& object, const char* typeId)
    {
        std::unique_ptr<char[]> key(CTypeSerializer::MakeContentKey(typeId));
        if (key && stream.ReadObject(key.get(), object))
            return true;
        return stream.ReadObject("content", object);
    }

private:
    static bool SameText(const char* a, const char* b)
    {
        return std::strcmp(a ? a : "", b ? b : "") == 0;
    }

    I** m_ppTarget;
    I* m_pSlot;
    Zolva::Core::TIArgCommand<I*>* m_pPostCreate;
};

} // namespace Serialization
} // namespace Zolva
