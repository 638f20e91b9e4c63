#pragma once

#include "ToolFixture.h"

#include "objects/ObjectPropertiesForm.h"
#include "objects/Rectangle.h"
#include "objects/Text.h"
#include "platform/Font.h"
#include "support/LayerObjects.h"
#include "tools/SelectionCommands.h"
#include "tools/ToolCode.h"

// A filled, outlined rectangle from a to b.
inline std::unique_ptr<CRectangle> outlinedBox(platform::PointF a, platform::PointF b, platform::ARGB fill = 0xFF80C0FF)
{
    const platform::Brush brush(fill);
    const platform::Pen pen(0xFF000000, 1);
    auto r = std::make_unique<CRectangle>(&pen, &brush);
    r->AddPoint(a);
    r->TrackPoint(b);
    EXPECT_TRUE(r->FinishCreate(true));
    return r;
}

// Plain (not vector) text in the box from a to b.
inline std::unique_ptr<CText> plainText(platform::PointF a, platform::PointF b)
{
    const platform::Brush black(0xFF000000);
    const platform::Font font;
    auto text = std::make_unique<CText>(nullptr, &black, &font, 0, false);
    text->AddPoint(a);
    text->TrackPoint(b);
    EXPECT_TRUE(text->FinishCreate(true) && text->FinishCreateText(QStringLiteral("Hall")));
    return text;
}

// Answers Object Properties by cancelling, or by renaming the object.
class PropertiesAnswer : public ObjectPrompts
{
public:
    QString newName;
    bool AskArcSweep(float &) override { return false; }
    bool AskPolygonSides(int &) override { return false; }
    bool EditProperties(ObjectPropertiesForm &form) override
    {
        if (newName.isEmpty())
            return false;
        form.name = newName;
        return true;
    }
    QString ChoosePictureFile() override { return {}; }
};

// The tool fixture with the pointer (or another selecting tool) current and rectangles to work on.
class PointerFixture : public ToolFixture
{
protected:
    explicit PointerFixture(int tool = ToolCode::Pointer) { tools.SelectTool(tool); }
    template <class T> T &put(int slot, std::unique_ptr<T> object)
    {
        if (!store().lists[slot])
            store().lists[slot] = std::make_unique<CLinkList>();
        return addToLayer(store(), slot, std::move(object));
    }
    CRectangle &add(int slot, platform::PointF a, platform::PointF b) { return put(slot, outlinedBox(a, b)); }
    std::vector<CDrawObject *> &selected() { return doc.selection().SelectionList; }
    ToolContext &context() { return tools.context(); }
    // Exactly these objects selected, in this order, and no active object.
    void choose(std::initializer_list<CDrawObject *> objects)
    {
        SelectionCommands::DeselectList(context());
        doc.selection().ActiveObject = nullptr;
        for (CDrawObject *object : objects) {
            object->Select(true);
            selected().push_back(object);
        }
    }

    // The objects of layer `slot`, head (bottom) first.
    std::vector<CDrawObject *> layer(int slot)
    {
        std::vector<CDrawObject *> found;
        if (CLinkList *list = store().lists[slot].get())
            for (list->Reset(); list->HasCurrent(); list->Next())
                found.push_back(list->Current());
        return found;
    }
};
