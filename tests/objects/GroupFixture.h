/*
 * Fixture for the group tests, with helpers that make finished shapes using the fixture's pen,
 * collect them into a member list in argument order, and hand that list to a new CGroup. Because
 * list() order stands for selection order, the tests can predict how SetMembers arranges the
 * members.
 */
#pragma once

#include "ShapeTestSupport.h"

#include "objects/Ellipse.h"
#include "objects/Group.h"
#include "objects/Line.h"
#include "objects/Rectangle.h"

#include <memory>
#include <vector>

// Groups built from finished rectangles, ellipses and lines.
class GroupTest : public ShapeTest
{
protected:

    using PointF = platform::PointF;
    using RectF = platform::RectF;
    using MemberList = CGroup::MemberList;

    // Drags the new object from the box's top-left corner to its bottom-right corner, so the shape
    // comes back complete and covering the box.
    template <class Kind> std::unique_ptr<Kind> shape(RectF box, platform::ARGB fill = 0xFFFF0000)
    {
        const platform::Brush brush(fill);
        auto object = std::make_unique<Kind>(&pen, &brush);
        drag(*object, {box.X, box.Y}, {box.X + box.Width, box.Y + box.Height});
        return object;
    }

    // Unlike shape(), the line gets no brush, and its FinishCreate result is not checked.
    std::unique_ptr<CLine> line(PointF a, PointF b)
    {
        auto object = std::make_unique<CLine>(&pen, nullptr);
        object->AddPoint(a);
        object->TrackPoint(b);
        object->FinishCreate(true);
        return object;
    }

    // A group of the objects, given in selection order.
    static std::unique_ptr<CGroup> group(MemberList members)
    {
        auto made = std::make_unique<CGroup>();
        made->SetMembers(members);
        return made;
    }

    // The fold expression pushes the objects in the order given and takes ownership of each one.
    template <class... Objects> static MemberList list(std::unique_ptr<Objects>... objects)
    {
        MemberList members;
        (members.push_back(std::move(objects)), ...);
        return members;
    }

    const platform::Pen pen{0xFF0000FF, 1.0f};
};
