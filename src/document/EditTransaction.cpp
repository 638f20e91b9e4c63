#include "document/EditTransaction.h"

#include "document/TarnDoc.h"

EditTransaction::EditTransaction(CTarnDoc &doc, bool immediate) : m_doc(doc)
{
    // Only the opener closes the bracket: a nested scope must not end its outer edit.
    m_opened = !doc.history().InEdit();
    doc.EditStart(immediate);
}

EditTransaction::~EditTransaction()
{
    if (!m_done && m_opened)
        m_doc.EditFinished(false);
}

void EditTransaction::Commit()
{
    if (m_done)
        return;
    m_done = true;
    if (m_opened)
        m_doc.EditFinished(true);
    m_doc.NoteDrawingChanged();
}
