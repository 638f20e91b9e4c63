#pragma once

class CTarnDoc;

// One change of the drawing as a scope. Opening it opens the document's undo bracket (a copy of
// the store is kept); Commit closes the bracket as one undo step and advances the drawing's
// revision, so the paint index and the views see the change without anyone remembering to say
// so. Left without a commit (an early return, a refused input, an exception) it closes the bracket
// as a change that did not happen: a non-immediate edit leaves no undo step.
//
// An immediate transaction is complete as soon as it opens (the history's immediate edit): its
// step stays whether or not it is committed, and Commit only advances the revision. A transaction
// opened while another edit is open joins that edit and leaves closing it to its opener.
class EditTransaction
{
public:
    explicit EditTransaction(CTarnDoc &doc, bool immediate = false);
    ~EditTransaction();

    EditTransaction(const EditTransaction &) = delete;
    EditTransaction &operator=(const EditTransaction &) = delete;

    void Commit();

private:
    CTarnDoc &m_doc;
    bool m_opened = false;
    bool m_done = false;
};
