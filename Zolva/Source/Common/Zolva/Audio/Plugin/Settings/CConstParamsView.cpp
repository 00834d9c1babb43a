/*
 * Forwards source, first index and count unchanged to the adapter base; this class adds no state.
 */
#include "Zolva/Audio/Plugin/Settings/CConstParamsView.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

CConstParamsView::CConstParamsView(Source* source, int firstIndex, int count) : TVectorAdapter(source, firstIndex, count)
{
}

CConstParamsView::~CConstParamsView() {}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
