/*
 * Supplies the group class's default constructor and nothing more.
 */
#include "RTAS/CEffectGroup.h"

CEffectGroup::CEffectGroup() = default;
