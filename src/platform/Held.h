#pragma once

#include <cstddef>
#include <memory>

namespace platform
{

// An attribute an object may lack (its pen, brush or font), held in place rather than in a heap
// block of its own. It offers the surface of the unique_ptr it replaces: get, ->, *, a test,
// reset, and taking over a made value.
//
// The kinds it holds are one pointer to a shared value each; a held value without one stands for
// the missing attribute, so holding costs no more than that pointer. Such a value is never handed
// out: get answers null for it.
template <class T> class Held
{
public:
    Held() : m_value(T::Absent()) {}
    Held &operator=(std::unique_ptr<T> made)
    {
        m_value = made ? std::move(*made) : T::Absent();
        return *this;
    }
    Held &operator=(std::nullptr_t)
    {
        reset();
        return *this;
    }
    T *get() { return m_value.IsAbsent() ? nullptr : &m_value; }
    const T *get() const { return m_value.IsAbsent() ? nullptr : &m_value; }
    T *operator->() { return get(); }
    const T *operator->() const { return get(); }
    T &operator*() { return m_value; }
    const T &operator*() const { return m_value; }
    explicit operator bool() const { return !m_value.IsAbsent(); }
    bool operator==(std::nullptr_t) const { return m_value.IsAbsent(); }
    void reset() { m_value = T::Absent(); }

private:
    T m_value;
};

} // namespace platform
