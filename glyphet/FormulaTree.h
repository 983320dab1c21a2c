#pragma once
// The formula tree: nodes named by their texts ("E" expression, "T" term, "D" factor, the
// group and operator marks, keywords, names and numbers), each carrying a MyName with the
// text and the box the layout gives it.

#include <memory>
#include <string>
#include <string_view>

namespace glyphet {

// The interface of a node's name.
class Node {
public:
    virtual ~Node() = default;
    // "text win{W,H,B}", for reading trees in tests and when debugging.
    virtual std::string Describe() const = 0;
    virtual const std::string& Text() const = 0;
    virtual bool Equals(std::string_view text) const = 0;
};

// A node's text (Windows-1251) and its box in pixels: width W, height H, axis B (from the top
// of the box down to the formula axis), the ink height X of the letter "a" at the node's
// size, and the size S in points it was laid out at. The layout fills the box.
class MyName final : public Node {
public:
    explicit MyName(std::string text) : text_(std::move(text)) {}
    std::string Describe() const override;
    const std::string& Text() const override { return text_; }
    bool Equals(std::string_view text) const override { return text_ == text; }

    int X = 0;
    int W = 0;
    int H = 0;
    int B = 0;
    int S = 0;

private:
    std::string text_;
};

// A node of the tree. A node owns its first child and its next sibling; freeing it frees
// everything below and after it, walking sibling chains in a loop so that a long flat
// formula cannot exhaust the stack (the depth of children is bounded by the parser).
struct FormulaNode {
    explicit FormulaNode(std::string text) : name(std::make_unique<MyName>(std::move(text))) {}
    ~FormulaNode();
    FormulaNode(const FormulaNode&) = delete;
    FormulaNode& operator=(const FormulaNode&) = delete;

    // Appends a child with `text` after the last child; answers it.
    FormulaNode* AppendChild(std::string text);

    bool Is(std::string_view text) const { return name->Equals(text); }
    const std::string& Text() const { return name->Text(); }
    FormulaNode* First() const { return first.get(); }
    FormulaNode* Next() const { return next.get(); }

    std::unique_ptr<FormulaNode> first;
    std::unique_ptr<FormulaNode> next;
    FormulaNode* previous = nullptr;
    FormulaNode* parent = nullptr;
    FormulaNode* last = nullptr;  // the last child, so that appending is not a walk
    std::unique_ptr<MyName> name;
};

}  // namespace glyphet
