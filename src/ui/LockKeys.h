#pragma once

#include <optional>

// The state of the keyboard's lock keys, for the status bar's indicators.
struct LockKeys {
    bool caps = false;
    bool num = false;
    bool scroll = false;
    bool operator==(const LockKeys &) const = default;
};

// Reads the lock keys from the X server's keyboard extension; nothing on platforms (or builds)
// where they cannot be read, so that the indicators can be hidden rather than shown wrong.
std::optional<LockKeys> ReadLockKeys();
