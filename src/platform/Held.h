#pragma once

#include <cstddef>
#include <memory>
#include <optional>

namespace platform
{

// An attribute an object may lack (its pen, brush or font), held in place rather than in a heap
// block of its own. It offers the surface of the unique_ptr it replaces: get, ->, *, a test,
// reset, and taking over a made value.
template <class T> class Held
{
public:
    Held() = default;
    Held &operator=(std::unique_ptr<T> made)
    {
        if (made)
            m_value.emplace(std::move(*made));
        else
            m_value.reset();
        return *this;
    }
    Held &operator=(std::nullptr_t)
    {
        m_value.reset();
        return *this;
    }
    T *get() { return m_value ? &*m_value : nullptr; }
    const T *get() const { return m_value ? &*m_value : nullptr; }
    T *operator->() { return get(); }
    const T *operator->() const { return get(); }
    T &operator*() { return *m_value; }
    const T &operator*() const { return *m_value; }
    explicit operator bool() const { return m_value.has_value(); }
    bool operator==(std::nullptr_t) const { return !m_value; }
    void reset() { m_value.reset(); }

private:
    std::optional<T> m_value;
};

} // namespace platform
