/*
 * Reads an SVG file into flat point lists and text strings for tests to inspect. The constructor
 * streams the XML and keeps a stack of transforms, one for each open element. Each start element
 * pushes its own transform combined with its parent's, and each end element pops it. path,
 * polyline, polygon, line and rect elements become Figures with points already mapped to the
 * outermost coordinates. The text of text elements is collected, and the root svg element's width,
 * height and viewBox are recorded. ok is set only after the whole file has been read without an
 * XML error.
 */
#pragma once

#include <QFile>
#include <QPointF>
#include <QRegularExpression>
#include <QStringList>
#include <QTransform>
#include <QXmlStreamReader>

#include <vector>

// The figures and texts of an SVG file in its outermost coordinates: every path, polyline,
// polygon, line and rect, through the transforms of its groups. Enough of SVG for what the
// metafile converters and Qt's generator write (absolute and relative M, L, H, V, C, Z).
struct SvgFigures {
    // A figure is a list of points. Curves keep only their end points, so a figure is a polyline
    // through each segment's end.
    struct Figure {
        std::vector<QPointF> points; // curves by their end points
        QString style;               // fill, stroke and style attributes, for telling figures apart
    };
    std::vector<Figure> figures;
    QStringList texts;
    QString width, height, viewBox;
    // Stays false when the file cannot be opened or the XML is malformed.
    bool ok = false;

    // Only matrix, translate and scale items match the pattern, so other kinds, such as rotate,
    // are skipped. For "translate(10,0) scale(2)" the loop builds scale×translate, and QTransform
    // maps row vectors, so the point (1, 0) is first scaled to (2, 0) and then moved to (12, 0).
    static QTransform parseTransform(const QString &text)
    {
        QTransform t;
        static const QRegularExpression item(QStringLiteral("(matrix|translate|scale)\\s*\\(([^)]*)\\)"));
        for (auto it = item.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            QList<double> v;
            for (const QString &n : m.captured(2).split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts))
                v.append(n.toDouble());
            // An item with the wrong count of numbers leaves this step as the identity.
            QTransform step;
            if (m.captured(1) == QLatin1String("matrix") && v.size() == 6)
                step = QTransform(v[0], v[1], v[2], v[3], v[4], v[5]);
            else if (m.captured(1) == QLatin1String("translate") && !v.isEmpty())
                step = QTransform::fromTranslate(v[0], v.value(1));
            else if (m.captured(1) == QLatin1String("scale") && !v.isEmpty())
                step = QTransform::fromScale(v[0], v.size() > 1 ? v[1] : v[0]);
            t = step * t; // the later item applies first
        }
        return t;
    }

    // Splits the numbers into x, y pairs. A trailing odd number is dropped.
    static std::vector<QPointF> numbers(const QString &text)
    {
        std::vector<QPointF> out;
        const QStringList n = text.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
        for (qsizetype i = 0; i + 1 < n.size(); i += 2)
            out.emplace_back(n[i].toDouble(), n[i + 1].toDouble());
        return out;
    }

    // Walks the path data one command letter or number at a time. It tracks the current point and
    // the start of the subpath, and a new figure begins at each moveto.
    void addPath(const QString &d, const QTransform &t, const QString &style)
    {
        static const QRegularExpression token(QStringLiteral("([MmLlHhVvCcZz])|(-?[0-9]*\\.?[0-9]+(?:[eE]-?[0-9]+)?)"));
        QChar command;
        QList<double> args;
        QPointF at, start;
        Figure figure{{}, style};
        // A figure with fewer than two points, such as a lone moveto, is not kept.
        auto flush = [&]() {
            if (figure.points.size() > 1)
                figures.push_back(figure);
            figure.points.clear();
        };
        auto take = [&](QChar c) {
            const bool rel = c.isLower();
            const QChar u = c.toUpper();
            // C needs six numbers but keeps only the last pair, its end point. H and V need one
            // number, and the other commands need two.
            const qsizetype need = u == 'C' ? 6 : (u == 'H' || u == 'V') ? 1 : 2;
            while (args.size() >= need) {
                QPointF p = at;
                if (u == 'H')
                    p.setX(rel ? at.x() + args[0] : args[0]);
                else if (u == 'V')
                    p.setY(rel ? at.y() + args[0] : args[0]);
                else
                    p = QPointF(args[need - 2], args[need - 1]) + (rel ? at : QPointF());
                args = args.mid(need);
                // A moveto closes off the previous figure and marks the new subpath's start. As
                // SVG requires, further pairs after it are line-tos, which is why the command
                // letter returned is changed.
                if (u == 'M') {
                    flush();
                    start = p;
                    c = rel ? QChar('l') : QChar('L');
                }
                at = p;
                // The current point stays in the element's own coordinates, so relative offsets
                // add up before the transform is applied.
                figure.points.push_back(t.map(p));
            }
            return c;
        };
        for (auto it = token.globalMatch(d); it.hasNext();) {
            const auto m = it.next();
            // A new letter first hands any pending numbers to the previous command. The numbers
            // are then cleared for the new one.
            if (!m.captured(1).isEmpty()) {
                if (!command.isNull())
                    take(command);
                command = m.captured(1)[0];
                args.clear();
                // Z closes the subpath by repeating its start point and moving the current point
                // back there. For "M10 10 20 0 z" the points are (10, 10), (20, 0) and (10, 10).
                if (command.toUpper() == 'Z') {
                    at = start;
                    figure.points.push_back(t.map(start));
                }
                continue;
            }
            // Numbers are used up as soon as enough have arrived. After a moveto, the L or l that
            // take returns becomes the command for the following pairs.
            args.append(m.captured(2).toDouble());
            if (!command.isNull())
                command = take(command);
        }
        // The last open figure is flushed, since no later moveto does it.
        flush();
    }

    explicit SvgFigures(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        QXmlStreamReader xml(&file);
        xml.setNamespaceProcessing(false); // one converter uses a prefix it never declares
        // The stack starts with the identity, the transform outside the root element.
        std::vector<QTransform> stack{QTransform()};
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::EndElement) {
                // The root identity is never popped, even if there are more end elements than
                // start elements.
                if (stack.size() > 1)
                    stack.pop_back();
                continue;
            }
            if (token != QXmlStreamReader::StartElement)
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            const QString name = xml.name().toString();
            // The element's own transform applies before its ancestors', because it is multiplied
            // in front of the parent's combined transform.
            const QTransform t = parseTransform(a.value(QStringLiteral("transform")).toString()) * stack.back();
            stack.push_back(t);
            // Style, fill and stroke are joined with spaces only so that tests can tell figures
            // apart. The text is not parsed.
            const QString style = a.value(QStringLiteral("style")).toString() + QLatin1Char(' ') +
                                  a.value(QStringLiteral("fill")).toString() + QLatin1Char(' ') +
                                  a.value(QStringLiteral("stroke")).toString();
            if (name == QLatin1String("svg")) {
                width = a.value(QStringLiteral("width")).toString();
                height = a.value(QStringLiteral("height")).toString();
                viewBox = a.value(QStringLiteral("viewBox")).toString();
            } else if (name == QLatin1String("path")) {
                addPath(a.value(QStringLiteral("d")).toString(), t, style);
            } else if (name == QLatin1String("polyline") || name == QLatin1String("polygon")) {
                Figure f{{}, style};
                for (const QPointF &p : numbers(a.value(QStringLiteral("points")).toString()))
                    f.points.push_back(t.map(p));
                // Unlike paths, polylines and polygons are kept whatever their number of points,
                // and a polygon is not closed back to its first point.
                figures.push_back(f);
            } else if (name == QLatin1String("line")) {
                auto v = [&](const char *n) { return a.value(QLatin1String(n)).toDouble(); };
                figures.push_back({{t.map(QPointF(v("x1"), v("y1"))), t.map(QPointF(v("x2"), v("y2")))}, style});
            } else if (name == QLatin1String("rect")) {
                auto v = [&](const char *n) { return a.value(QLatin1String(n)).toDouble(); };
                const QRectF r(v("x"), v("y"), v("width"), v("height"));
                // Corners run top-left, top-right, bottom-right, bottom-left. Any rounding of the
                // corners is ignored.
                figures.push_back({{t.map(r.topLeft()), t.map(r.topRight()), t.map(r.bottomRight()),
                                    t.map(r.bottomLeft())},
                                   style});
            } else if (name == QLatin1String("text")) {
                // readElementText reads through the text element's end, so the end element is
                // never seen by the loop. The pop here keeps the stack balanced.
                texts.append(xml.readElementText(QXmlStreamReader::IncludeChildElements));
                stack.pop_back();
            }
        }
        ok = !xml.hasError();
    }
};
