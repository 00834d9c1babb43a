#pragma once

#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"

namespace Zolva {
namespace Serialization {

// A stream level that can be both read and written (the in-memory, XML and incremental data objects).
class IReadWriteDataStream : public virtual IReadDataStream, public virtual IWriteDataStream
{
};

} // namespace Serialization
} // namespace Zolva
