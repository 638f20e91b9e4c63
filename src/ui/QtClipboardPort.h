#pragma once

#include "tools/ClipboardPort.h"

// The system clipboard through QClipboard. A picture goes on as an image (other programs receive
// it as PNG or BMP) and as SVG, vector and of the same size, for programs that take drawings
// sharp; beside them the program's own format, which carries no data. Taking reads an image, else
// plain text.
class QtClipboardPort : public ClipboardPort
{
public:
    // The program's own format. Nothing is ever read from it: it only marks the content as the
    // program's, which is how a handover is checked to have reached the clipboard.
    static constexpr const char *PrivateFormat = "application/x-vellumet-clipboard-format";
    static constexpr const char *SvgFormat = "image/svg+xml";

    unsigned PutPicture(const Picture &picture) override;
    unsigned PutText(const QString &text) override;
    Incoming Take() override;
};
