/*
 * A copy of a TextCache, or an assignment to one, always starts empty.
 */
#include "platform/TextCache.h"

#include "platform/TextCacheEntry.h"

namespace platform
{

TextCache::TextCache() = default;
TextCache::~TextCache() = default;

TextCache::TextCache(const TextCache &) noexcept {}

TextCache &TextCache::operator=(const TextCache &) noexcept
{
    m_entry.reset();
    return *this;
}

// The cheap number and struct comparisons run before the string comparisons.
bool TextCache::Entry::Matches(const QString &t, const QString &f, int s, float size, const RectF &l,
                               const StringFormat &fmt) const
{
    return style == s && emSize == size && layout == l && format == fmt && text == t && family == f;
}

} // namespace platform
