/*
 * Builds the object report from the layer lists, walking each list through head() and the node
 * links so that no list's cursor or bookmark moves.
 */
#include "document/ObjectReport.h"

#include "core/StringTable.h"
#include "document/Layers.h"
#include "document/LinkList.h"
#include "measure/UnitUtils.h"
#include "objects/DrawObject.h"

namespace
{
QString reportLength(float pixels)
{
    // Pixels become the drawing's units and are then multiplied by ScaleSetting, so the report
    // shows sizes at the drawing's scale.
    return FormatLengthValue(PixelsToUnits(pixels) * float(ScaleSetting), 2, true, 16);
}
} // namespace

QString ObjectReportText(const CLayers &layers)
{
    QString text = LoadString(IDS_REPORT_NOTE);
    text += QStringLiteral("\r\n\r\n") + LoadString(IDS_REPORT_OBJECT_LIST);
    const QString unit = UnitName(0);
    const QString degrees = DegreeName();
    // Every slot in use is listed, shown or not; a slot not in use gets no heading at all.
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        if (!layers.InUse(slot))
            continue;
        text += LoadString(IDS_REPORT_LAYER) + layers.NameOf(slot);
        for (const CLLNode *node = layers.lists[size_t(slot)]->head(); node; node = node->next.get()) {
            const CDrawObject *object = node->object;
            if (!object)
                continue;
            const auto &bounds = object->GetBounds();
            text += QStringLiteral("\r\n\t%1 - %2 ( %3 x %4 %5 ) %6 %7")
                        .arg(object->GetTypeName(), object->GetName(), reportLength(bounds.Width),
                             reportLength(bounds.Height), unit, QString::asprintf("%.2f", double(object->GetAngle())),
                             degrees);
        }
    }
    return text;
}
