#pragma once

#include "platform/EmfRecord.h"

#include <QBrush>
#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QString>
#include <QTransform>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include <QPainter>

namespace platform
{

// Plays metafile records one at a time onto a painter, keeping the device-context state and the
// object table of the picture.
class EmfPlayback
{
public:
    // The objects a picture creates and the device-context state it changes as it plays.
    struct PenObject {
        QPen pen;
    };
    struct BrushObject {
        QBrush brush;
    };
    struct FontObject {
        int32_t height = -12;
        int32_t escapement = 0; // tenths of a degree, counter-clockwise
        int32_t weight = 400;
        bool italic = false, underline = false, strikeout = false;
        QString face = QStringLiteral("Arial");
    };
    using GdiObject = std::variant<PenObject, BrushObject, FontObject>;

    struct DcState {
        int mapMode = 1; // MM_TEXT
        QPointF windowOrg, viewportOrg;
        QSizeF windowExt{1, 1}, viewportExt{1, 1};
        QTransform world;
        QPen pen{QColor(0, 0, 0), 0};
        QBrush brush{QColor(255, 255, 255)};
        FontObject font;
        QColor textColor{0, 0, 0};
        QColor bkColor{255, 255, 255};
        bool opaqueBackground = true;
        Qt::FillRule fillRule = Qt::OddEvenFill;
        uint32_t textAlign = 0;
        QPointF position;
        bool clockwise = false;
    };

    EmfPlayback(QPainter &painter, const QTransform &deviceToPainter, double pxPerMmX, double pxPerMmY,
                uint32_t handles)
        : m_painter(painter), m_deviceToPainter(deviceToPainter), m_pxPerMmX(pxPerMmX), m_pxPerMmY(pxPerMmY),
          m_objects(std::min<uint32_t>(handles, 65536))
    {
        m_baseClipped = painter.hasClipping();
        if (m_baseClipped) {
            // The clip the caller set, kept in the painter's own coordinates to restore on reset.
            m_baseTransform = painter.transform();
            m_baseClip = painter.clipPath();
        }
    }

    // The caller's transform at the start: the picture's device space is mapped through it.
    void setPainterBase(const QTransform &t) { m_painterBase = t; }
    // False ends the playback (a record did not fit).
    bool play(uint32_t type, const EmfRecord &r);
    // Saves the picture left unrestored are undone, so the caller's painter stack stays balanced.
    void unwind()
    {
        for (size_t i = 0; i < m_saved.size(); ++i)
            m_painter.restore();
        m_saved.clear();
    }

private:
    QTransform pageTransform() const;
    QTransform logicalToDevice() const { return m_dc.world * pageTransform(); }
    void useLogical() { m_painter.setTransform(logicalToDevice() * m_deviceToPainter * m_painterBase); }

    void drawShape(const QPainterPath &path, bool fill, bool stroke);
    bool polyRecord(const EmfRecord &r, uint32_t type);
    bool polyPolyRecord(const EmfRecord &r, bool small, bool closed);
    bool textRecord(const EmfRecord &r);
    bool bitmapRecord(const EmfRecord &r, uint32_t type);
    void resetClip();
    QRectF box(const EmfRecord &r, size_t at) const
    {
        const double l = r.i32(at), t = r.i32(at + 4), rt = r.i32(at + 8), b = r.i32(at + 12);
        return QRectF(QPointF(l, t), QPointF(rt, b)).normalized();
    }
    QPainterPath arcPath(const QRectF &rect, QPointF start, QPointF end, int kind) const;

    QPainter &m_painter;
    QTransform m_deviceToPainter;
    QTransform m_painterBase;
    double m_pxPerMmX, m_pxPerMmY;
    std::vector<std::optional<GdiObject>> m_objects;
    DcState m_dc;
    std::vector<DcState> m_saved;
    bool m_inPath = false;
    QPainterPath m_path;
    bool m_baseClipped = false;
    QTransform m_baseTransform;
    QPainterPath m_baseClip;
};

} // namespace platform
