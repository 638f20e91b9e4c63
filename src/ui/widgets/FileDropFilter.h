#pragma once
#include <QObject>
#include <QString>
#include <functional>

// Lets a window take files dragged from the desktop or a file manager: each local file dropped on
// it is opened in turn through the given function. Drags that carry no local file are refused.
class CFileDropFilter : public QObject
{
    Q_OBJECT
public:
    using OpenFile = std::function<bool(const QString &)>;

    // Installs itself on target, which owns it, and makes the target accept drops.
    CFileDropFilter(QWidget *target, OpenFile open);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_target;
    OpenFile m_open;
};
