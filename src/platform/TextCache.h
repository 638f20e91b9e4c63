#pragma once

#include <memory>

namespace platform
{

// The glyph outlines of the last text a caller drew through Graphics::DrawString with it, kept
// with what they were laid out from (text, font, layout rectangle, format). The next DrawString
// with the same inputs fills the kept outlines instead of laying the text out again; any other
// input lays it out afresh and keeps that. A copy starts empty.
class TextCache
{
public:
    TextCache();
    ~TextCache();
    TextCache(const TextCache &) noexcept;
    TextCache &operator=(const TextCache &) noexcept;

private:
    friend class Graphics;
    struct Entry;
    std::unique_ptr<Entry> m_entry;
};

} // namespace platform
