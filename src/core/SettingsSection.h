#pragma once
#include <QSettings>
#include <QString>
#include <memory>

// The "Settings" section of the settings store, with the four forms in which a value is kept as
// a 32-bit integer. A value that is missing or is not an integer reads as its default.
class SettingsSection
{
public:
    // Enters the section of store for the lifetime of this object; store must outlive it.
    explicit SettingsSection(QSettings &store);
    ~SettingsSection();
    SettingsSection(const SettingsSection &) = delete;
    SettingsSection &operator=(const SettingsSection &) = delete;

    // The INI file named by VELLUMET_SETTINGS when that is set (tests and CI never touch a user's
    // settings), else the user's own store of Moraze/Vellumet.
    static std::unique_ptr<QSettings> openStore();

    int readInt(const char *name, int fallback) const;
    // Non-zero reads as true.
    bool readBool(const char *name, bool fallback) const;
    // The integer holds the float's bit pattern. Bits that are no finite number read as the default.
    float readFloatBits(const char *name, float fallback) const;
    // The integer holds the value times 10000, truncated.
    float readX10000(const char *name, float fallback) const;

    void writeInt(const char *name, int value);
    void writeBool(const char *name, bool value);
    void writeFloatBits(const char *name, float value);
    void writeX10000(const char *name, float value);

    // Pushes written values to storage; false when they could not be written.
    bool sync();

private:
    bool readRaw(const char *name, int &value) const;

    QSettings *m_store;
};
