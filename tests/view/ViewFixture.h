#pragma once

#include "core/Settings.h"
#include "core/ViewState.h"
#include "document/DrawingState.h"
#include "document/Layers.h"
#include "document/LinkList.h"
#include "document/Selection.h"
#include "measure/UnitUtils.h"
#include "objects/Rectangle.h"
#include "document/TarnDoc.h"
#include "support/ProcessState.h"
#include "view/TarnView.h"

#include <QImage>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>

// A view of a 400 x 300 sheet of four 200 x 150 pages in a 600 x 500 window, with the rulers,
// the grid and the sheet lines off, painted directly (no off-screen buffer) unless a test turns
// it on. Everything process-wide is put back afterwards.
class ViewFixture : public ::testing::Test
{
protected:
    static constexpr QRgb White = 0xFFFFFFFF;
    static constexpr QRgb Black = 0xFF000000;
    static constexpr QRgb Grey = 0xFF808080;
    static constexpr QRgb Red = 0xFFFF0000;
    static constexpr QRgb RulerYellow = 0xFFFFFFC0;
    static constexpr QRgb BoxColor = 0xFF2080C0;

    ViewFixture()
    {
        settings() = AppSettings();
        settings().FlickerFree = false;
        UnitSetting = UnitPixel;
        ScaleSetting = 1;
        viewState() = ViewState();
        DrawingState &state = drawingState();
        state = DrawingState{};
        state.drawingWidth = 400;
        state.drawingHeight = 300;
        state.pageWidth = 200;
        state.pageHeight = 150;
        state.pagesAcross = 2;
        state.pagesDown = 2;
        auto store = std::make_unique<CLayers>();
        store->lists[0] = std::make_unique<CLinkList>();
        store->displayFlags.fill(1);
        doc.SetStore(std::move(store));
        view = std::make_unique<CTarnView>(doc);
        view->resize(600, 500);
        view->show();
        view->UpdateScrollSizes();
    }
    ~ViewFixture() override { view.reset(); }

    // A filled box without outline, from drawing point a to b, on a layer.
    CRectangle *addBox(int slot, platform::PointF a, platform::PointF b, QRgb color = BoxColor)
    {
        const platform::Brush fill(color);
        auto box = std::make_unique<CRectangle>(nullptr, &fill);
        box->AddPoint(a);
        box->TrackPoint(b);
        EXPECT_TRUE(box->FinishCreate(true));
        box->SetLayer(slot);
        auto &list = doc.store()->lists[slot];
        if (!list)
            list = std::make_unique<CLinkList>();
        CRectangle *raw = box.release();
        list->Append(raw);
        return raw;
    }

    // What the window shows now, one image pixel per window pixel.
    QImage grab()
    {
        QImage image(view->viewport()->size(), QImage::Format_ARGB32);
        image.fill(0xFF00FF00);
        view->viewport()->render(&image);
        return image;
    }

    void scrollTo(int x, int y)
    {
        view->horizontalScrollBar()->setValue(x);
        view->verticalScrollBar()->setValue(y);
    }

    ProcessState processState;
    CTarnDoc doc;
    std::unique_ptr<CTarnView> view;
};
