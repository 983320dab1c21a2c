/*
 * Builds the formula tree by appending children and takes it apart again without recursing along
 * siblings.
 */
#include "glyphet/FormulaTree.h"

#include <cstdio>

namespace glyphet {

std::string MyName::Describe() const {
    char box[64];
    std::snprintf(box, sizeof box, " win{%d,%d,%d}", W, H, B);
    return text_ + box;
}

namespace {

void freeChain(std::unique_ptr<FormulaNode> node) {
    while (node) {
        // The successor is detached first, so the node's own destructor finds next empty and
        // recurses only into its children.
        std::unique_ptr<FormulaNode> following = std::move(node->next);
        node.reset();
        node = std::move(following);
    }
}

}  // namespace

FormulaNode::~FormulaNode() {
    freeChain(std::move(first));
    freeChain(std::move(next));
}

FormulaNode* FormulaNode::AppendChild(std::string text) {
    auto child = std::make_unique<FormulaNode>(std::move(text));
    FormulaNode* added = child.get();
    added->parent = this;
    // Must be read before last moves on; null for a first child.
    added->previous = last;
    if (last != nullptr)
        last->next = std::move(child);
    else
        first = std::move(child);
    last = added;
    return added;
}

}  // namespace glyphet
