#pragma once
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/Settings.h"
#include "core/ViewState.h"
#include "document/DrawingState.h"
#include "measure/UnitUtils.h"
#include "support/ProcessState.h"

// Points the settings store at an INI file of a fresh temporary folder and starts from the
// default settings; everything process-wide is put back afterwards.
template <class Base = testing::Test> class SettingsFixture : public Base
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_oldEnvironment = qgetenv("VELLUMET_SETTINGS");
        qputenv("VELLUMET_SETTINGS", iniPath().toLocal8Bit());
        settings() = AppSettings();
        UnitSetting = UnitFeetInches;
        ScaleSetting = 96;
        viewState() = ViewState();
        drawingState().HGridSpacing = 12.0f;
        drawingState().VGridSpacing = 12.0f;
    }

    void TearDown() override { qputenv("VELLUMET_SETTINGS", m_oldEnvironment); }

    QString iniPath() const { return m_dir.filePath(QStringLiteral("settings.ini")); }

    // Values as they lie in the file, outside the program's reading rules.
    void store(const char *name, const QVariant &value)
    {
        QSettings ini(iniPath(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Settings/") + QLatin1String(name), value);
    }
    QVariant stored(const char *name) const
    {
        QSettings ini(iniPath(), QSettings::IniFormat);
        return ini.value(QStringLiteral("Settings/") + QLatin1String(name));
    }
    QStringList storedKeys() const
    {
        QSettings ini(iniPath(), QSettings::IniFormat);
        return ini.allKeys();
    }

private:
    ProcessState m_processState;
    QTemporaryDir m_dir;
    QByteArray m_oldEnvironment;
};
