#pragma once

#include "TestBox.h"

#include "core/RecordingUi.h"
#include "core/UiScope.h"
#include "objects/GeoPolygon.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

// Acts on the next modal dialog once its event loop runs (a creation that asks a question blocks
// in exec). Gives up after a few seconds so a dialog that never appears fails the test instead
// of hanging it.
inline void onNextDialog(std::function<void(QDialog &)> act)
{
    auto *timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(*dialog);
        } else if (++*tries > 300) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no dialog was shown";
        }
    });
    timer->start(10);
}

// Types `text` into the dialog's number field `fieldId` and presses OK.
inline void answerDialog(const char *fieldId, const QString &text)
{
    onNextDialog([fieldId, text](QDialog &dialog) {
        auto *field = dialog.findChild<QLineEdit *>(QLatin1String(fieldId));
        if (!field) {
            ADD_FAILURE() << "no field " << fieldId;
            dialog.reject();
            return;
        }
        field->setText(text);
        dialog.accept();
    });
}

inline void cancelDialog()
{
    onNextDialog([](QDialog &dialog) { dialog.reject(); });
}

// Keeps the process-wide state and records beeps and messages.
class ShapeTest : public ::testing::Test
{
protected:
    ShapeTest()
    {
        settings().ShowDimensions = false;
        settings().HandleSize = 12;
        viewState().ZoomFactor = 1.0f;
    }
    ~ShapeTest() override { CGeoPolygon::SetRememberedSides(m_sides); }

    ProcessState processState;
    int m_sides = CGeoPolygon::RememberedSides();
    RecordingUi recorder;
    UiScope scope{recorder};
};

// Drags the object from `from` to `to` as the creating tools do and finishes it.
inline bool drag(CDrawObject &object, platform::PointF from, platform::PointF to, bool interactive = false)
{
    object.AddPoint(from);
    object.TrackPoint(to);
    return object.FinishCreate(interactive);
}

inline void expectPoint(platform::PointF actual, platform::PointF expected, float tolerance, const char *label = "")
{
    EXPECT_NEAR(actual.X, expected.X, tolerance) << label;
    EXPECT_NEAR(actual.Y, expected.Y, tolerance) << label;
}

inline void expectRect(const platform::RectF &actual, const platform::RectF &expected, float tolerance,
                       const char *label = "")
{
    EXPECT_NEAR(actual.X, expected.X, tolerance) << label;
    EXPECT_NEAR(actual.Y, expected.Y, tolerance) << label;
    EXPECT_NEAR(actual.Width, expected.Width, tolerance) << label;
    EXPECT_NEAR(actual.Height, expected.Height, tolerance) << label;
}
