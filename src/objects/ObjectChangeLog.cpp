#include "objects/ObjectChangeLog.h"

#include <vector>

namespace
{
// A drag of a large selection logs more than this between two repaints; measuring everything
// again is then no worse than looking each one up.
constexpr std::size_t MaxEntries = 8192;

struct Log {
    std::uint64_t epoch = 1;
    std::vector<const CDrawObject *> entries;
};

Log &log()
{
    static Log theLog;
    return theLog;
}
} // namespace

ObjectChangeLog::Mark ObjectChangeLog::Now()
{
    return {log().epoch, log().entries.size()};
}

bool ObjectChangeLog::Since(const Mark &mark, const std::function<void(const CDrawObject *)> &visit)
{
    const Log &l = log();
    if (mark.epoch != l.epoch || mark.end > l.entries.size())
        return false;
    for (std::size_t i = mark.end; i < l.entries.size(); ++i)
        visit(l.entries[i]);
    return true;
}

void ObjectChangeLog::Note(const CDrawObject *object)
{
    Log &l = log();
    if (l.entries.size() >= MaxEntries)
        Forget();
    l.entries.push_back(object);
}

void ObjectChangeLog::Forget()
{
    Log &l = log();
    ++l.epoch;
    l.entries.clear();
}
