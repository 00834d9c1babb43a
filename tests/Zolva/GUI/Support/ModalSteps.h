#pragma once

#include <CocoaStandIn/Modal.h>

#include <functional>
#include <memory>
#include <utility>

namespace WidgetTest {

// Queues a modal step running the function (the stand-in's next modal run step takes it).
inline void QueueStep(std::function<void()> step)
{
    auto* held = new std::function<void()>(std::move(step));
    CocoaStandInQueueModalStep(
        [](void* info) {
            std::unique_ptr<std::function<void()>> f(static_cast<std::function<void()>*>(info));
            (*f)();
        },
        held);
}

} // namespace WidgetTest
