#pragma once

#include "RTAS/RTASTypes.h"

// The plug-in's editor view inside the host window. The library owns it once CreateCustomPlugInView has made it
// and deletes it when the host closes the view. Main thread only.
class CCustomView
{
public:
    CCustomView();
    virtual ~CCustomView();

    CCustomView(const CCustomView&) = delete;
    CCustomView& operator=(const CCustomView&) = delete;

    void SetRect(const Rect& rect);
    void GetRect(Rect* rect) const;
    // Redraw request for an area; the default records it.
    virtual void Draw(const Rect& area);

private:
    Rect m_Rect{0, 0, 0, 0};
};
