#pragma once

namespace Zolva {
namespace Core {

// Where reading code (skins, models, other files) reports what it found wrong, instead of throwing. Each
// message has a type (kError, kWarning, kInfo; any other value is a plain message) and a level; a log keeps
// only the messages whose level, compared as unsigned, does not exceed its own maximum, so -1 as a maximum
// keeps everything and a negative message level counts as a very high one. The log keeps its own copy of each
// text. A log is filled and read on one thread at a time.
class IMessageLog
{
public:
    enum
    {
        kError = 0,
        kWarning = 1,
        kInfo = 2
    };

    // Keeps the message when its level is within the maximum; null text is the empty text.
    virtual void AddMessage(int type, const char* text, int level) = 0;
    virtual ~IMessageLog() {}
    virtual void Clear() = 0;
    // Removes every message of that type; the others keep their order.
    virtual void RemoveMessages(int type) = 0;
    // The number of messages within the maximum level, of any type or of one type.
    virtual int GetMessageCount() const = 0;
    virtual int GetMessageCount(int type) const = 0;

    // The word for a type: "Error", "Warning", "Info", or "Message" for any other value.
    static const char* GetTypeName(int type)
    {
        switch (type)
        {
        case kError:
            return "Error";
        case kWarning:
            return "Warning";
        case kInfo:
            return "Info";
        default:
            return "Message";
        }
    }

    // Whether a level passes a maximum level (both compared as unsigned 32-bit numbers).
    static bool IsWithinLevel(int level, int maxLevel)
    {
        return static_cast<unsigned int>(level) <= static_cast<unsigned int>(maxLevel);
    }
};

} // namespace Core
} // namespace Zolva
