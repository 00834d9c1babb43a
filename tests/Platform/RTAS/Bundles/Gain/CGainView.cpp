/*
 * Leaves the view's area unpainted, since the draw override ignores its rectangle.
 */
#include "CGainView.h"

namespace RTASTestPlugIn {

void CGainView::Draw(const Rect&)
{
}

} // namespace RTASTestPlugIn
