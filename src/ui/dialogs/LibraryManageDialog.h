#pragma once

#include "platform/Geometry.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CDrawObject;
class CGroup;
class CLibraryGrid;
class QCheckBox;
class QPushButton;
class QScrollArea;

// "Manage Library": the objects of one library file as thumbnails, to be renamed, deleted and
// saved, and added to the drawing by double click or by dragging them onto it. Manage mode starts
// empty; tool mode (the Library/Image tool) fits objects into the rectangle the tool dragged unless
// "Add Object to Drawing in Original Size" is ticked; palette mode (the library palette, modeless)
// always keeps their size and sets each one 10 pixels further from the sheet's corner.
class CLibraryManageDialog : public QDialog
{
public:
    enum class Mode { Manage, Tool, Palette };

    // What the manager does to the drawing.
    struct Host {
        // Appends the object to the current layer as one undo step.
        std::function<void(std::unique_ptr<CDrawObject>)> add;
        // Hands the object to the view to follow the pointer while the button is held.
        std::function<void(std::unique_ptr<CDrawObject>)> beginPlacing;
        // The pointer of that drag at a global point; `release` ends it. The view places or drops
        // the object; false when the point is not over the drawing.
        std::function<bool(QPoint global, bool release)> dragTo;
        std::function<void()> dropPlacing;
        // The layer whose list receives added objects.
        std::function<int()> currentLayer;
    };

    // The file dialogs, replaceable so the manager can run without a person; an empty answer
    // means cancelled.
    struct FileDialogs {
        std::function<QString(QWidget *parent)> openName;
        std::function<QString(QWidget *parent)> saveName;
        std::function<bool(QString &name, QWidget *parent)> askName;
        // The Import Result dialog with the log of a legacy library that held unsupported records.
        std::function<void(const QString &log, QWidget *parent)> showImportLog;
    };
    static FileDialogs &fileDialogs();

    CLibraryManageDialog(Mode mode, Host host, const QString &path = {}, const platform::RectF &toolRect = {},
                         QWidget *parent = nullptr);
    ~CLibraryManageDialog() override;

    // Loads a library as the Open button does after its dialog; false (and the user told) when
    // the file is refused. An empty library leaves the manager empty. A library of the older
    // program (.awl, .iwl, .lwl) is read through the legacy import and keeps no path, so that Save
    // asks for a new .vlb name instead of writing over the old file in another format.
    bool Load(const QString &path);
    void OnOpen();
    void OnRename();
    void OnDelete();
    bool OnSave();
    bool OnSaveAs();
    // Done: asks whether to save changes, then closes.
    void OnDone();
    // The double click: a copy of the object joins the drawing.
    void AddToDrawing(int index);

    Mode mode() const { return m_mode; }
    const QString &path() const { return m_path; }
    const std::vector<std::unique_ptr<CGroup>> &objects() const { return m_objects; }
    int selected() const;
    bool changesMade() const { return m_dirty; }
    CLibraryGrid *grid() const { return m_grid; }

    void reject() override;

private:
    void ShowObjects();
    void Select(int index);
    void OnGridDrag(QPoint global, bool release);
    bool WriteTo(const QString &path);
    bool ReadLegacy(const QString &path, std::vector<std::unique_ptr<CGroup>> &objects);
    void Show(std::vector<std::unique_ptr<CGroup>> objects, const QString &path, const QString &title);

    Mode m_mode;
    Host m_host;
    QString m_path;
    std::vector<std::unique_ptr<CGroup>> m_objects;
    bool m_dirty = false;
    float m_offset = 0;
    platform::RectF m_toolRect;
    CLibraryGrid *m_grid = nullptr;
    QScrollArea *m_scroll = nullptr;
    QCheckBox *m_originalSize = nullptr;
    std::vector<QPushButton *> m_needObjects;
    bool m_placing = false;
};
