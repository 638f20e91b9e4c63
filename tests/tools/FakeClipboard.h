#pragma once

#include "platform/Graphics.h"
#include "tools/ClipboardPort.h"

#include <QImage>

#include <algorithm>
#include <vector>

// A clipboard that keeps the pictures handed to it, offers what a test puts in `offer` and
// refuses the steps in `refuse`.
class FakeClipboard : public ClipboardPort
{
public:
    unsigned PutPicture(const Picture &picture) override
    {
        QImage image(std::max(picture.width, 1), std::max(picture.height, 1), QImage::Format_ARGB32);
        image.fill(0xFF00FF00);
        if (picture.width > 0 && picture.height > 0) {
            platform::Graphics g(&image);
            picture.paint(g);
        }
        pictures.push_back(picture.width > 0 ? image : QImage());
        return refuse;
    }
    Incoming Take() override
    {
        ++takes;
        Incoming incoming = offer;
        incoming.failures = refuse;
        return incoming;
    }

    std::vector<QImage> pictures;
    Incoming offer;
    unsigned refuse = NoFailure;
    int takes = 0;
};
