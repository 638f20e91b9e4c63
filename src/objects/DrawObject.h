#pragma once

#include <memory>

// Placeholder of the drawing-object base: the full class (attributes, geometry, record) replaces
// it. The three pure operations are final; everything else is added around them.
class CDrawObject {
public:
    CDrawObject();
    virtual ~CDrawObject();

    virtual int GetType() const = 0;
    virtual std::unique_ptr<CDrawObject> Clone() const = 0;
    virtual void ShowProperties() = 0;

    virtual void SetLayer(int layer) { m_layer = layer; }
    virtual void SetPlaced(bool placed);
    virtual void Select(bool selected);

    int layer() const { return m_layer; }
    unsigned flags() const { return m_flags; }

    static int liveCount();

protected:
    unsigned m_flags = 0x100;
    int m_layer = 0;
};
