#include "objects/DrawObject.h"

namespace {
int g_liveObjects = 0;
}

CDrawObject::CDrawObject() { ++g_liveObjects; }
CDrawObject::~CDrawObject() { --g_liveObjects; }
int CDrawObject::liveCount() { return g_liveObjects; }

void CDrawObject::SetPlaced(bool placed)
{
    if (placed)
        m_flags &= ~0x10u;
    else
        m_flags |= 0x10u;
    Select(false);
}

void CDrawObject::Select(bool selected)
{
    if (selected)
        m_flags |= 0x4u;
    else
        m_flags &= ~(0x4u | 0x20u);
}
