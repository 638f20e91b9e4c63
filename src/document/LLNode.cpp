#include "document/LLNode.h"

CLLNode::~CLLNode()
{
    // Unchain iteratively: letting each unique_ptr destroy its successor would recurse once per
    // node and overflow the stack on a long list.
    std::unique_ptr<CLLNode> rest = std::move(next);
    while (rest)
        rest = std::move(rest->next);
}
