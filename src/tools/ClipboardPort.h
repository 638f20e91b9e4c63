#pragma once

#include <QImage>
#include <QString>

#include <functional>

namespace platform
{
class Graphics;
}

// The system clipboard as the clipboard commands use it: outward a picture of the selection for
// other programs, inward a picture or text that another program left there. Each exchange answers
// which of its steps the system refused, so that the command can tell the user and go on. The
// editor's implementation works on QClipboard; tests put one of their own in its place.
class ClipboardPort
{
public:
    enum Failure : unsigned {
        NoFailure = 0,
        OpenFailed = 0x1,  // the clipboard could not be reached
        EmptyFailed = 0x2, // what was there could not be replaced
        CloseFailed = 0x4, // the new content did not stay
    };

    // A picture of width by height pixels that `paint` draws completely, background included,
    // one drawing unit to a pixel. A size of 0 by 0 means the selection is too large to picture.
    struct Picture {
        int width = 0;
        int height = 0;
        std::function<void(platform::Graphics &)> paint;
    };

    // What another program left: a picture wins over text. An announced picture that could not be
    // read arrives as a null image.
    struct Incoming {
        enum class Kind { Nothing, Picture, Text };
        Kind kind = Kind::Nothing;
        QImage picture;
        QString text;
        unsigned failures = NoFailure;
    };

    virtual ~ClipboardPort() = default;

    // Replaces the clipboard's content with the picture; answers the failed steps.
    virtual unsigned PutPicture(const Picture &picture) = 0;
    // Replaces the clipboard's content with plain text; answers the failed steps. A port that
    // carries no text cannot be reached for it.
    virtual unsigned PutText(const QString &text)
    {
        (void)text;
        return OpenFailed;
    }
    virtual Incoming Take() = 0;
};
