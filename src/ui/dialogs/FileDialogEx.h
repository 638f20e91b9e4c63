#pragma once

#include <QFileDialog>

class QLabel;

// "Preview": an open dialog for drawings with a 300 by 300 picture of the file under the cursor.
// The picture is read into a layer store of its own (CDrawingPreview), so the open drawing, its
// settings and the unit values stay as they are.
class CFileDialogEx : public QFileDialog
{
public:
    explicit CFileDialogEx(QWidget *parent = nullptr);

    // Shows the picture of `path` (nothing for a file that is not a readable drawing).
    void ShowPreview(const QString &path);
    const QLabel *previewLabel() const { return m_preview; }

private:
    QLabel *m_preview = nullptr;
};
