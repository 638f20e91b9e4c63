/*
 * Builds DXF text for the import tests by appending group-code/value pairs, each as two
 * newline-terminated lines, to three buffers: the entity methods and raw() feed the body, block()
 * feeds the block definitions and insunits() the header. Every entity method returns the builder
 * so calls chain, and entities appear in the output in the order they were added. text() assembles
 * the buffers on each call, so a builder can be extended after being read and read again.
 */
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
    // One polyline point; a bulge of 0 means a straight segment and writes no group 42.
    struct Vertex {
        double x, y, bulge = 0.0;
    };

    DxfBuilder &group(int code, const std::string &value)
    {
        // For example group(8, "walls") appends the two lines "8" and "walls"; the value is
        // written exactly as given.
        m_body += std::to_string(code) + "\n" + value + "\n";
        return *this;
    }
    // Reals go through number(), so 3.0 is written as "3" and 0.1 as "0.1".
    DxfBuilder &real(int code, double value) { return group(code, number(value)); }

    DxfBuilder &line(double x1, double y1, double x2, double y2, const std::string &layer = "0")
    {
        // Start point in groups 10/20/30 and end point in 11/21/31, with z always 0; line(0, 0, 3,
        // 4) writes a LINE on layer 0 from (0, 0, 0) to (3, 4, 0).
        group(0, "LINE").group(8, layer).real(10, x1).real(20, y1).real(30, 0);
        return real(11, x2).real(21, y2).real(31, 0);
    }
    DxfBuilder &arc(double cx, double cy, double r, double a1, double a2, const std::string &layer = "0")
    {
        // Centre in 10/20/30, radius in 40, and the start and end angles in 50 and 51 exactly as
        // passed.
        group(0, "ARC").group(8, layer).real(10, cx).real(20, cy).real(30, 0).real(40, r);
        return real(50, a1).real(51, a2);
    }
    DxfBuilder &circle(double cx, double cy, double r, const std::string &layer = "0")
    {
        return group(0, "CIRCLE").group(8, layer).real(10, cx).real(20, cy).real(30, 0).real(40, r);
    }
    DxfBuilder &lwpolyline(std::initializer_list<Vertex> vertices, bool closed, const std::string &layer = "0")
    {
        // Group 90 carries the vertex count of the initializer list and group 70 is 1 for closed,
        // 0 for open; the vertices carry x and y only, no z.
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
        // Group 66 set to 1 says VERTEX entities follow; each vertex repeats the polyline's layer,
        // and SEQEND on the same layer ends the sequence.
        group(0, "POLYLINE").group(8, layer).group(66, "1").group(70, closed ? "1" : "0");
        for (const Vertex &v : vertices) {
            group(0, "VERTEX").group(8, layer).real(10, v.x).real(20, v.y).real(30, 0);
            if (v.bulge != 0.0)
                real(42, v.bulge);
        }
        return group(0, "SEQEND").group(8, layer);
    }
    DxfBuilder &ellipse(double cx, double cy, double mx, double my, double ratio, double p1, double p2,
                        const std::string &layer = "0")
    {
        // The 11/21/31 groups take mx and my, then 40, 41 and 42 take ratio, p1 and p2 in that
        // order.
        group(0, "ELLIPSE").group(8, layer).real(10, cx).real(20, cy).real(30, 0).real(11, mx).real(21, my);
        return real(31, 0).real(40, ratio).real(41, p1).real(42, p2);
    }
    // TEXT of `height` at `rotation` degrees with justification h (72) and v (73), placed at
    // (x, y), which is also its alignment point.
    DxfBuilder &text(double x, double y, double height, const std::string &value, double rotation = 0, int h = 0,
                     int v = 0, const std::string &layer = "0")
    {
        group(0, "TEXT").group(8, layer).real(10, x).real(20, y).real(30, 0).real(40, height).group(1, value);
        // The alignment point 11/21/31 repeats (x, y), so a reader placing justified text by its
        // alignment point and one using the insertion point land on the same spot.
        real(50, rotation).group(72, std::to_string(h)).real(11, x).real(21, y).real(31, 0);
        return group(73, std::to_string(v));
    }
    DxfBuilder &mtext(double x, double y, double height, const std::string &value, int attachment,
                      const std::string &layer = "0")
    {
        group(0, "MTEXT").group(8, layer).real(10, x).real(20, y).real(30, 0).real(40, height);
        // Group 71 holds the attachment code; unlike text(), no rotation or alignment point is
        // written.
        return group(71, std::to_string(attachment)).group(1, value);
    }
    DxfBuilder &insert(const std::string &block, double x, double y, double scaleX = 1, double scaleY = 1,
                       double rotation = 0, const std::string &layer = "0")
    {
        // Scale in 41 and 42 and rotation in 50 are always written, even at their defaults of 1, 1
        // and 0.
        group(0, "INSERT").group(8, layer).group(2, block).real(10, x).real(20, y).real(30, 0);
        return real(41, scaleX).real(42, scaleY).real(50, rotation);
    }
    // A block definition of the entities of `content`, with its base point.
    DxfBuilder &block(const std::string &name, double baseX, double baseY, const DxfBuilder &content)
    {
        // Only the entity body of `content` is copied, so any blocks or header it holds are
        // dropped; the name goes in both groups 2 and 3, and BLOCK and ENDBLK sit on layer 0.
        m_blocks += "0\nBLOCK\n8\n0\n2\n" + name + "\n70\n0\n10\n" + number(baseX) + "\n20\n" + number(baseY) +
                    "\n30\n0\n3\n" + name + "\n" + content.m_body + "0\nENDBLK\n8\n0\n";
        return *this;
    }
    DxfBuilder &insunits(int code)
    {
        // Each call replaces the whole header section, so the last code set wins; without a call
        // no HEADER section is written.
        m_header = "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n" + std::to_string(code) + "\n0\nENDSEC\n";
        return *this;
    }
    DxfBuilder &raw(const std::string &text)
    {
        // Appended verbatim, so the caller must supply complete, newline-terminated pairs.
        m_body += text;
        return *this;
    }

    std::string text() const
    {
        // BLOCKS appears only after some block() call and no TABLES section is ever written; an
        // empty builder yields an empty ENTITIES section followed by EOF.
        const std::string blocks = m_blocks.empty() ? "" : "0\nSECTION\n2\nBLOCKS\n" + m_blocks + "0\nENDSEC\n";
        return m_header + blocks + "0\nSECTION\n2\nENTITIES\n" + m_body + "0\nENDSEC\n0\nEOF\n";
    }
    QByteArray bytes() const { return QByteArray::fromStdString(text()); }

private:
    static std::string number(double value)
    {
        char buffer[64];
        // %.12g keeps twelve significant digits and drops trailing zeros, so 100.0 becomes "100",
        // while values such as 1e15 switch to exponent form "1e+15".
        std::snprintf(buffer, sizeof buffer, "%.12g", value);
        return buffer;
    }

    std::string m_body;
    std::string m_blocks;
    std::string m_header;
};
