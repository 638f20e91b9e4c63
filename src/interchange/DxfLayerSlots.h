#pragma once

#include <string>
#include <vector>

// Maps DXF layer names onto the free layer slots of a drawing whose highest slot in use is L: the
// names take slots L + 1, L + 2, ... in order of first use, and once the free slots are taken the
// rest share the top slot.
class DxfLayerSlots
{
public:
    explicit DxfLayerSlots(int lastSlot) : m_lastSlot(lastSlot), m_freeSlots(TopSlot - lastSlot) {}

    int Map(const std::string &layer);
    // The slot of the first name (L + 1); name k went onto slot FirstSlot() + k.
    int FirstSlot() const { return m_lastSlot + 1; }
    const std::vector<std::string> &Names() const { return m_names; }
    std::vector<std::string> TakeNames() { return std::move(m_names); }

private:
    static constexpr int TopSlot = 9;
    int m_lastSlot;
    int m_freeSlots;
    std::vector<std::string> m_names;
    // The last layer name looked up and its slot: entities come in runs on one layer.
    std::string m_cachedLayer;
    int m_cachedSlot = -1;
};
