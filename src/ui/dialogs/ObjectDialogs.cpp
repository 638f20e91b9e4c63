/*
 * Answers the objects' prompts with the editor's own dialogs, each parented to whichever window is
 * active at the moment of the call.
 */
#include "ui/dialogs/ObjectDialogs.h"

#include "core/AppFolders.h"
#include "ui/dialogs/ArcAngleDialog.h"
#include "ui/dialogs/ObjectPropertiesDialog.h"
#include "ui/dialogs/PolygonSidesDialog.h"

#include <QApplication>
#include <QFileDialog>

bool ObjectDialogs::AskArcSweep(float &sweep)
{
    return CArcAngleDialog::Ask(sweep, QApplication::activeWindow());
}

bool ObjectDialogs::AskPolygonSides(int &sides)
{
    return CPolygonSidesDialog::Ask(sides, QApplication::activeWindow());
}

bool ObjectDialogs::EditProperties(ObjectPropertiesForm &form)
{
    CObjectPropertiesDialog dialog(QApplication::activeWindow());
    // The dialog is itself a form: the caller's form moves into the dialog's form base before run,
    // and moves back after it on OK and on Cancel alike. On OK the form carries what accept wrote
    // into it.
    static_cast<ObjectPropertiesForm &>(dialog) = std::move(form);
    const bool accepted = dialog.run() == QDialog::Accepted;
    form = std::move(static_cast<ObjectPropertiesForm &>(dialog));
    return accepted;
}

QString ObjectDialogs::ChoosePictureFile()
{
    const QString filter = QStringLiteral("Vellumet Library Files (*.vlb);;"
                                          "Image Files (*.bmp *.gif *.jpg *.jpeg *.tif *.tiff *.png *.wmf *.emf);;"
                                          "Bitmap Files (*.bmp *.gif *.jpg *.jpeg *.tif *.tiff *.png);;"
                                          "MetaImage Files (*.wmf *.emf);;"
                                          "Architecture Library Files (*.awl *.iwl *.lwl);;"
                                          "All Files (*)");
    // Opens in the library folder. Cancel answers an empty string.
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), LibraryFolder(), filter);
}
