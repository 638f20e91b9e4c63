/*
 * Defines a test drawing object that carries an integer id, plus idOf to read that id through a
 * base pointer.
 */
#pragma once

#include "objects/DrawObject.h"

#include <memory>

// The smallest concrete drawing object: enough to fill lists and count live objects.
class TestObject : public CDrawObject
{
public:
    explicit TestObject(int id = 0) : id(id) {}
    int GetType() const override { return 9; }
    std::unique_ptr<CDrawObject> Clone() const override
    {
        auto copy = std::make_unique<TestObject>(id);
        // The layer and flags are copied, so a clone keeps its selected state.
        copy->m_layer = m_layer;
        copy->m_flags = m_flags;
        return copy;
    }
    void ShowProperties() override {}

    bool placed() const { return !(m_flags & 0x10u); }
    bool selected() const { return (m_flags & 0x4u) != 0; }

    int id;
};

inline int idOf(const CDrawObject *object)
{
    // Returns -1 for null; any non-null object passed in must be a TestObject.
    return object ? static_cast<const TestObject *>(object)->id : -1;
}
