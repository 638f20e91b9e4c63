/*
 * Gives each DXF layer name a slot: a repeat of the previous name comes from the cache, a known
 * name from its position in m_names, and a new name takes the next free slot. Once the free slots
 * are used up, new names get the top slot and are not recorded.
 */
#include "interchange/DxfLayerSlots.h"

#include <algorithm>

int DxfLayerSlots::Map(const std::string &layer)
{
    if (m_cachedSlot >= 0 && layer == m_cachedLayer)
        return m_cachedSlot;
    const auto known = std::find(m_names.begin(), m_names.end(), layer);
    int slot;
    if (known != m_names.end()) {
        slot = m_lastSlot + int(known - m_names.begin()) + 1;
    } else if (int(m_names.size()) < m_freeSlots) {
        m_names.push_back(layer);
        slot = m_lastSlot + int(m_names.size());
    } else {
        // Example: with lastSlot 6 there are 3 free slots, so A, B and C take 7, 8 and 9, and a
        // fourth name D also gets 6 + 3 = 9.
        slot = m_lastSlot + m_freeSlots;
    }
    m_cachedLayer = layer;
    m_cachedSlot = slot;
    return slot;
}
