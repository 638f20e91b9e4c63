#pragma once

#include "objects/DrawObject.h"
#include "objects/ObjectFactory.h"
#include "platform/File.h"

#include <memory>

// A stored kind for the drawing file tests: the common record and a path record under the
// rectangle's code. failSave makes Save stop after the common part, as a kind whose attributes
// have no record form would.
class CFileTestKind : public CDrawObject
{
public:
    static constexpr int Code = 9;

    CFileTestKind() = default;
    CFileTestKind(const Pen *pen, const Brush *brush) : CDrawObject(pen, brush) {}

    int GetType() const override { return Code; }
    std::unique_ptr<CDrawObject> Clone() const override
    {
        auto copy = std::make_unique<CFileTestKind>(m_pen.get(), m_brush.get());
        CloneBaseInto(*copy, CloneLockAndSelect | CloneCaps);
        return copy;
    }
    void ShowProperties() override {}
    bool Save(CFile *file) const override
    {
        if (!CDrawObject::Save(file))
            return false;
        return !failSave && SavePathRecord(*file);
    }
    bool Load(CFile *file) override { return CDrawObject::Load(file) && LoadPathRecord(*file); }

    bool failSave = false;
};

// A finished box made through the creation protocol, on `layer`.
inline std::unique_ptr<CFileTestKind> makeKindBox(float x, float y, float w, float h, int layer = 0,
                                                  const QString &name = {})
{
    const platform::Pen pen(0xFF102030, 2.0f);
    const platform::Brush brush(0xFFC08040);
    auto box = std::make_unique<CFileTestKind>(&pen, &brush);
    box->AddPoint({x, y});
    box->TrackPoint({x + w, y + h});
    box->FinishCreate(true);
    box->SetLayer(layer);
    box->SetName(name);
    return box;
}

// Makes the test kind the one of its code for the lifetime of the scope, then puts back the
// program's own.
class KindRegistration
{
public:
    KindRegistration() : m_previous(CObjectFactory::ConstructorOf(CFileTestKind::Code))
    {
        CObjectFactory::Register(CFileTestKind::Code, [] { return std::make_unique<CFileTestKind>(); });
    }
    ~KindRegistration()
    {
        if (m_previous)
            CObjectFactory::Register(CFileTestKind::Code, m_previous);
        else
            CObjectFactory::Unregister(CFileTestKind::Code);
    }
    KindRegistration(const KindRegistration &) = delete;
    KindRegistration &operator=(const KindRegistration &) = delete;

private:
    CObjectFactory::Constructor m_previous;
};

// Leaves `code` without a kind for the lifetime of the scope.
class KindAbsence
{
public:
    explicit KindAbsence(int code) : m_code(code), m_previous(CObjectFactory::ConstructorOf(code))
    {
        CObjectFactory::Unregister(code);
    }
    ~KindAbsence()
    {
        if (m_previous)
            CObjectFactory::Register(m_code, m_previous);
    }
    KindAbsence(const KindAbsence &) = delete;
    KindAbsence &operator=(const KindAbsence &) = delete;

private:
    int m_code;
    CObjectFactory::Constructor m_previous;
};
