#include "Zolva/Core/Core/Capture/CCapture.h"

namespace Zolva {
namespace Core {

CCapture::CCapture() {}

CCapture::~CCapture() {}

} // namespace Core
} // namespace Zolva
