#pragma once

namespace Zolva {
namespace Core {

// The binding face of viewers, controls and widgets: the skin builder and the skin model factory call Connect
// to attach the object to a model object of type T. The object does not own what it is connected to; the model
// object must outlive it or be replaced by another Connect first.
template <class T>
class TIConnect
{
public:
    virtual void Connect(T& object) = 0;
    virtual ~TIConnect() {}
};

} // namespace Core
} // namespace Zolva
