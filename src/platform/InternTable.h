#pragma once

#include <QSharedDataPointer>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace platform
{

// The process-wide table of attribute values that equal values share. `Value` derives from
// QSharedData and has operator==; `hash` gives equal values equal hashes. An entry that only
// the table still holds is dropped once the table has doubled since it was last swept.
template <class Value> class InternTable
{
public:
    using Pointer = QSharedDataPointer<Value>;

    template <class Hash> static void Intern(Pointer &value, Hash hash)
    {
        InternTable &table = instance();
        const std::size_t key = hash(*value.constData());
        std::lock_guard<std::mutex> lock(table.m_mutex);
        std::vector<Pointer> &bucket = table.m_buckets[key];
        for (const Pointer &kept : bucket) {
            if (*kept.constData() == *value.constData()) {
                value = kept;
                return;
            }
        }
        bucket.push_back(value);
        if (++table.m_count >= table.m_sweepAt)
            table.Sweep();
    }

private:
    static InternTable &instance()
    {
        // Never destroyed: values may be interned and released while statics are torn down.
        static InternTable *table = new InternTable;
        return *table;
    }

    void Sweep()
    {
        m_count = 0;
        for (auto it = m_buckets.begin(); it != m_buckets.end();) {
            std::vector<Pointer> &bucket = it->second;
            std::erase_if(bucket, [](const Pointer &kept) { return kept.constData()->ref.loadRelaxed() == 1; });
            m_count += bucket.size();
            it = bucket.empty() ? m_buckets.erase(it) : std::next(it);
        }
        m_sweepAt = std::max<std::size_t>(2 * m_count, MinimumSweep);
    }

    static constexpr std::size_t MinimumSweep = 256;
    std::mutex m_mutex;
    std::unordered_map<std::size_t, std::vector<Pointer>> m_buckets;
    std::size_t m_count = 0;
    std::size_t m_sweepAt = MinimumSweep;
};

} // namespace platform
