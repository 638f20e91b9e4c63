#pragma once

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <string>
#include <utility>

// DXF text for the import tests: an ENTITIES section of the entities added, in order.
class DxfBuilder
{
public:
    struct Vertex {
        double x, y, bulge = 0.0;
    };

    DxfBuilder &group(int code, const std::string &value)
    {
        m_body += std::to_string(code) + "\n" + value + "\n";
        return *this;
    }
    DxfBuilder &real(int code, double value) { return group(code, number(value)); }

    DxfBuilder &line(double x1, double y1, double x2, double y2, const std::string &layer = "0")
    {
        group(0, "LINE").group(8, layer).real(10, x1).real(20, y1).real(30, 0);
        return real(11, x2).real(21, y2).real(31, 0);
    }
    DxfBuilder &arc(double cx, double cy, double r, double a1, double a2, const std::string &layer = "0")
    {
        group(0, "ARC").group(8, layer).real(10, cx).real(20, cy).real(30, 0).real(40, r);
        return real(50, a1).real(51, a2);
    }
    DxfBuilder &circle(double cx, double cy, double r, const std::string &layer = "0")
    {
        return group(0, "CIRCLE").group(8, layer).real(10, cx).real(20, cy).real(30, 0).real(40, r);
    }
    DxfBuilder &lwpolyline(std::initializer_list<Vertex> vertices, bool closed, const std::string &layer = "0")
    {
        group(0, "LWPOLYLINE").group(8, layer).group(90, std::to_string(vertices.size()));
        group(70, closed ? "1" : "0");
        for (const Vertex &v : vertices) {
            real(10, v.x).real(20, v.y);
            if (v.bulge != 0.0)
                real(42, v.bulge);
        }
        return *this;
    }
    // The R12 form: POLYLINE, one VERTEX entity per point, SEQEND.
    DxfBuilder &polyline(std::initializer_list<Vertex> vertices, bool closed, const std::string &layer = "0")
    {
        group(0, "POLYLINE").group(8, layer).group(66, "1").group(70, closed ? "1" : "0");
        for (const Vertex &v : vertices) {
            group(0, "VERTEX").group(8, layer).real(10, v.x).real(20, v.y).real(30, 0);
            if (v.bulge != 0.0)
                real(42, v.bulge);
        }
        return group(0, "SEQEND").group(8, layer);
    }
    DxfBuilder &raw(const std::string &text)
    {
        m_body += text;
        return *this;
    }

    std::string text() const { return "0\nSECTION\n2\nENTITIES\n" + m_body + "0\nENDSEC\n0\nEOF\n"; }
    QByteArray bytes() const { return QByteArray::fromStdString(text()); }

private:
    static std::string number(double value)
    {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.12g", value);
        return buffer;
    }

    std::string m_body;
};
