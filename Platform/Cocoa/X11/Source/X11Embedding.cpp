#include "CocoaStandInX11/X11Embedding.h"

#include "CX11Backing.h"
#include "CX11Embedding.h"
#include "CX11MenuTracker.h"

#include <AppKit/AppKit.h>
#include <CocoaStandIn/MessageSend.h>
#include <CocoaStandIn/Windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

// The handle is the sole owner of its embedding; s_Embeddings holds plain pointers, which is why
// an embedding must leave the list before its handle is deleted.
struct CocoaStandInX11Embedding
{
    std::unique_ptr<CocoaStandInX11::CX11Embedding> m_Embedding;
};

namespace CocoaStandInX11 {

namespace {

// Every embedding alive, in the order made; the interaction hooks are installed while there is one.
std::vector<CX11Embedding*> s_Embeddings;

// How long a modal run waits for input in one step.
const double kModalWaitSeconds = 0.02;

// Asks the embeddings in the order they were made and returns the first that has a backing for the
// window. The backing is written only on success, and the caller may pass null for it.
CX11Embedding* EmbeddingOf(id window, CX11Backing** backing)
{
    for (CX11Embedding* embedding : s_Embeddings)
        if (CX11Backing* found = embedding->Find(window))
        {
            if (backing)
                *backing = found;
            return embedding;
        }
    return nullptr;
}

// NO means that no embedding could show the menu, and chosen is left untouched. YES means that it
// was shown; chosen is then nil if the person dismissed it.
BOOL TrackMenu(void*, id menu, id view, NSRect rect, id* chosen)
{
    const id window = view ? ObjCSend(view, "window") : nil;
    CX11Backing* backing = nullptr;
    CX11Embedding* embedding = EmbeddingOf(window, &backing);
    if (!embedding || backing->IsGone())
        return NO;
    // Below the rectangle, at its left: its bottom left corner in base coordinates, then on the root window.
    const NSRect inBase = ObjCSend<NSRect, NSRect, id>(view, "convertRect:toView:", rect, nil);
    int height = 0;
    CocoaStandInGetWindowPixels(window, nullptr, &height);
    const int x = int(std::lround(inBase.origin.x));
    // Base coordinates grow upwards from the bottom, X11 window coordinates downwards from the
    // top: in a window 400 pixels high, a bottom edge at 120 becomes y = 280.
    const int y = height - int(std::lround(inBase.origin.y));
    // Declared before the tracker, so destroyed after it: the trap still covers the requests made
    // by the tracker's destructor.
    CX11Embedding::CTrap trap(*embedding);
    Display* display = embedding->GetDisplay();
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display, backing->GetXWindow(), DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    CX11MenuTracker tracker(
        display,
        [embedding](XEvent& event) {
            // A DestroyNotify may be reported to another window than the one destroyed, so the
            // destroyed window is compared as well.
            for (CX11Backing* target : {&embedding->GetMain()})
                if (target->GetXWindow() == event.xany.window ||
                    (event.type == DestroyNotify && event.xdestroywindow.window == target->GetXWindow()))
                    target->Handle(event, false);
        },
        [embedding] { return embedding->IsGone(); });
    *chosen = tracker.Track(menu, rootX, rootY);
    return YES;
}

BOOL PumpModal(void*, id window)
{
    CX11Embedding* embedding = EmbeddingOf(window, nullptr);
    // A window that has no X11 window yet belongs to the embedding made last (the one a person acts on).
    if (!embedding && !s_Embeddings.empty())
        embedding = s_Embeddings.back();
    if (!embedding || embedding->IsGone())
        return NO;
    return embedding->PumpModal(window, kModalWaitSeconds) ? YES : NO;
}

// PumpModal takes the last entry as the embedding made last, so new ones must go to the end.
void Register(CX11Embedding* embedding)
{
    s_Embeddings.push_back(embedding);
    const CocoaStandInInteraction interaction{&TrackMenu, &PumpModal, nullptr};
    CocoaStandInSetInteraction(&interaction);
}

void Unregister(CX11Embedding* embedding)
{
    s_Embeddings.erase(std::remove(s_Embeddings.begin(), s_Embeddings.end(), embedding), s_Embeddings.end());
    // The hooks are shared by all embeddings, so they stay until the last one is gone.
    if (s_Embeddings.empty())
        CocoaStandInSetInteraction(nullptr);
}

} // namespace
} // namespace CocoaStandInX11

// On success the caller owns the handle and gives it back through CocoaStandInX11Close. On failure
// the result is null and the reason is cut to fit the buffer: with errorSize 8, "no window to
// show" arrives as "no wind".
extern "C" CocoaStandInX11Embedding* CocoaStandInX11Embed(id window, const char* displayName, unsigned long parent,
                                                          char* error, size_t errorSize)
{
    using namespace CocoaStandInX11;
    std::string reason;
    std::unique_ptr<CX11Embedding> embedding =
        window ? CX11Embedding::Create(window, displayName, Window(parent), reason) : nullptr;
    if (!window)
        reason = "no window to show";
    if (!embedding)
    {
        if (error && errorSize > 0)
            std::snprintf(error, errorSize, "%s", reason.c_str());
        return nullptr;
    }
    // The registered pointer stays valid after the move below, which hands over ownership but
    // leaves the embedding where it is.
    Register(embedding.get());
    return new CocoaStandInX11Embedding{std::move(embedding)};
}

extern "C" unsigned long CocoaStandInX11WindowOf(const CocoaStandInX11Embedding* embedding)
{
    return embedding && !embedding->m_Embedding->IsGone() ? embedding->m_Embedding->GetMain().GetXWindow() : 0;
}

extern "C" int CocoaStandInX11Idle(CocoaStandInX11Embedding* embedding)
{
    if (!embedding)
        return kCocoaStandInX11WindowGone;
    embedding->m_Embedding->Idle();
    // Asked after the pass, so a window lost during it is reported by this same call.
    return embedding->m_Embedding->IsGone() ? kCocoaStandInX11WindowGone : kCocoaStandInX11Running;
}

extern "C" void CocoaStandInX11SetShown(CocoaStandInX11Embedding* embedding, BOOL shown)
{
    if (embedding && !embedding->m_Embedding->IsGone())
        embedding->m_Embedding->SetShown(shown != NO);
}

extern "C" void CocoaStandInX11Close(CocoaStandInX11Embedding* embedding)
{
    if (!embedding)
        return;
    // Unregistering comes first, so that the hooks cannot find an embedding that is being
    // destroyed.
    CocoaStandInX11::Unregister(embedding->m_Embedding.get());
    delete embedding;
}
