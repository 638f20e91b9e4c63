/*
 * Wraps one group of a QSettings store and keeps every value as a 32-bit integer: bools as 0 or 1,
 * and floats either as bit patterns or scaled by 10000. Every read goes through readRaw, which
 * rejects a missing or non-integer entry so that the caller's fallback applies. The constructor
 * enters the group and the destructor leaves it, so the group stays entered exactly for the
 * object's lifetime.
 */
#include "core/SettingsSection.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/NumberText.h"

namespace
{
const QString kSection = QStringLiteral("Settings");
}

SettingsSection::SettingsSection(QSettings &store) : m_store(&store)
{
    m_store->beginGroup(kSection);
}

SettingsSection::~SettingsSection()
{
    m_store->endGroup();
}

std::unique_ptr<QSettings> SettingsSection::openStore()
{
    // An empty variable counts as unset.
    const QString file = qEnvironmentVariable("VELLUMET_SETTINGS");
    if (!file.isEmpty())
        return std::make_unique<QSettings>(file, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Moraze"),
                                       QStringLiteral("Vellumet"));
}

bool SettingsSection::readRaw(const char *name, int &value) const
{
    const QVariant stored = m_store->value(QLatin1String(name));
    // An invalid variant means the key is absent.
    if (!stored.isValid())
        return false;
    // Only a whole number that fits 32 bits is a stored value; anything else was not written by us.
    bool ok = false;
    const qlonglong wide = stored.toString().trimmed().toLongLong(&ok);
    // The signed and the unsigned form of the same bits both read back: "-1" and "4294967295" each
    // give -1. "1.5" fails toLongLong and falls back.
    if (!ok || wide < INT32_MIN || wide > UINT32_MAX)
        return false;
    value = static_cast<int>(static_cast<std::uint32_t>(wide));
    return true;
}

int SettingsSection::readInt(const char *name, int fallback) const
{
    int value = 0;
    return readRaw(name, value) ? value : fallback;
}

bool SettingsSection::readBool(const char *name, bool fallback) const
{
    int value = 0;
    return readRaw(name, value) ? value != 0 : fallback;
}

float SettingsSection::readFloatBits(const char *name, float fallback) const
{
    int value = 0;
    if (!readRaw(name, value))
        return fallback;
    const float f = std::bit_cast<float>(value);
    // NaN or infinite bit patterns fall back, so stray bits never produce a non-finite setting.
    return std::isfinite(f) ? f : fallback;
}

float SettingsSection::readX10000(const char *name, float fallback) const
{
    int value = 0;
    // A stored 12345 reads as 1.2345.
    return readRaw(name, value) ? static_cast<float>(value) / 10000.0f : fallback;
}

void SettingsSection::writeInt(const char *name, int value)
{
    m_store->setValue(QLatin1String(name), value);
}

void SettingsSection::writeBool(const char *name, bool value)
{
    writeInt(name, value ? 1 : 0);
}

void SettingsSection::writeFloatBits(const char *name, float value)
{
    // 16.0f is stored as 1098907648.
    writeInt(name, std::bit_cast<int>(value));
}

void SettingsSection::writeX10000(const char *name, float value)
{
    // 1.23456 is stored as 12345, and truncate saturates values beyond the int range.
    writeInt(name, NumberText::truncate(static_cast<double>(value) * 10000.0));
}

bool SettingsSection::sync()
{
    m_store->sync();
    // The status reflects the sync just done.
    return m_store->status() == QSettings::NoError;
}
