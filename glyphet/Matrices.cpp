// Matrices and braced stacks: "matr" and "opr" (a name indexed by row and column, in round
// or square brackets), "matE" (entries in a grid) and "#{" / "#}" (parts stacked with a
// brace on the left or the right).

#include <algorithm>
#include <vector>

#include "glyphet/ConstructParts.h"
#include "glyphet/Marks.h"

namespace glyphet {

namespace {

// Rows and columns beyond this are not drawn: a matrix that large cannot fit an image, and
// the bound keeps the work of a hostile "matE(99999,99999)" small.
constexpr int kMaxCells = 100;

// A row holds the name's character cell with the row index's cell over its upper half and
// the column index's under its lower half: nameH + digitH tall. The brackets are `mark`
// wide; the columns are `gap` apart.
struct sIndexedGrid {
    int rows, cols;
    int nameW, nameH, digitW, digitH, gap, mark;
    int content() const { return cols * (nameW + gap + digitW) - gap; }
};

sIndexedGrid indexedGridOf(DrawingContext& dc, const FormulaNode& factor, int size) {
    Arguments args(factor);
    sIndexedGrid g;
    g.rows = NumberOf(args[1], 0, kMaxCells);
    g.cols = NumberOf(args[2], 0, kMaxCells);
    const sSize digit = dc.TextExtent("0", SmallSize(size));
    const sSize name = dc.TextExtent(FirstText(args[0]), size);
    g.digitW = digit.cx, g.digitH = digit.cy, g.nameW = name.cx, g.nameH = name.cy;
    g.mark = Grown(5, size);
    g.gap = g.mark;
    const int across = g.cols * (g.nameW + g.digitW), down = g.rows * (g.nameH + g.digitH);
    // A near-square matrix spreads its columns to look square.
    if (g.cols > 0 && std::abs(g.cols - g.rows) < 3 && across < down) g.gap = (down - across) / g.cols;
    return g;
}

}  // namespace

void LayoutIndexedMatrix(DrawingContext& dc, FormulaNode& factor, int size) {
    const sIndexedGrid g = indexedGridOf(dc, factor, size);
    const int H = g.rows * (g.nameH + g.digitH);
    SetBox(*factor.name, g.content() + 3 * g.mark, H, H / 2, size);
}

int DrawIndexedMatrix(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c) {
    const MyName& box = *factor.name;
    const int size = box.S, small = SmallSize(size);
    const sIndexedGrid g = indexedGridOf(dc, factor, size);
    const std::string& name = FirstText(Arguments(factor)[0]);
    const int boxTop = top + c - box.B;
    const bool round = factor.First()->Is("matr");
    const int closing = x + g.content() + 2 * g.mark - 1;
    if (round) {
        DrawRoundBracket(dc, x, boxTop, g.mark, box.H, eHalf::Left);
        DrawRoundBracket(dc, closing - g.mark, boxTop, g.mark, box.H, eHalf::Right);
    } else {
        DrawSquareBracket(dc, x, boxTop, g.mark, box.H, eHalf::Left);
        DrawSquareBracket(dc, closing, boxTop, g.mark, box.H, eHalf::Right);
    }
    for (int i = 1; i <= g.rows; ++i) {
        const int rowTop = boxTop + (i - 1) * (g.nameH + g.digitH);
        for (int j = 1; j <= g.cols; ++j) {
            const int at = x + g.mark + (j - 1) * (g.nameW + g.gap + g.digitW);
            dc.DrawCellText(at, rowTop + g.digitH / 2, name, size);
            dc.DrawCellText(at + g.nameW, rowTop, std::to_string(i), small);
            dc.DrawCellText(at + g.nameW, rowTop + g.nameH, std::to_string(j), small);
        }
    }
    return x + box.W;
}

namespace {

// The entries of a "matE" grid, row by row, with the rows' axis and lower parts and the
// columns' widths; a missing entry is null and takes no room.
struct sEntryGrid {
    int rows = 0, cols = 0;
    std::vector<FormulaNode*> entries;
    std::vector<int> above, below, widths;
};

sEntryGrid entryGridOf(const FormulaNode& factor) {
    Arguments args(factor);
    sEntryGrid g;
    g.rows = NumberOf(args[0], 0, kMaxCells);
    g.cols = NumberOf(args[1], 0, kMaxCells);
    for (int k = 0; k < g.rows * g.cols; ++k) g.entries.push_back(args[2 + static_cast<std::size_t>(k)]);
    return g;
}

void measureGrid(sEntryGrid& g) {
    g.above.assign(g.rows, 0);
    g.below.assign(g.rows, 0);
    g.widths.assign(g.cols, 0);
    for (int i = 0; i < g.rows; ++i) {
        for (int j = 0; j < g.cols; ++j) {
            const MyName& e = BoxOf(g.entries[i * g.cols + j]);
            g.above[i] = std::max(g.above[i], e.B);
            g.below[i] = std::max(g.below[i], e.H - e.B);
            g.widths[j] = std::max(g.widths[j], e.W);
        }
    }
}

}  // namespace

void LayoutEntryMatrix(DrawingContext& dc, FormulaNode& factor, int size) {
    sEntryGrid g = entryGridOf(factor);
    for (FormulaNode* entry : g.entries) LayoutArgument(dc, entry, size);
    measureGrid(g);
    const int gap = Grown(5, size);
    int W = 0, H = 0;
    for (int j = 0; j < g.cols; ++j) W += g.widths[j] + (j > 0 ? gap : 0);
    for (int i = 0; i < g.rows; ++i) H += g.above[i] + g.below[i] + (i > 0 ? gap : 0);
    SetBox(*factor.name, W, H, H / 2, size);
}

int DrawEntryMatrix(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c) {
    sEntryGrid g = entryGridOf(factor);
    measureGrid(g);
    const int gap = Grown(5, factor.name->S);
    int rowTop = top + c - factor.name->B;
    for (int i = 0; i < g.rows; ++i) {
        int left = x;
        for (int j = 0; j < g.cols; ++j) {
            DrawArgumentOnAxis(dc, g.entries[i * g.cols + j], left, rowTop + g.above[i]);
            left += g.widths[j] + gap;
        }
        rowTop += g.above[i] + g.below[i] + gap;
    }
    return x + factor.name->W;
}

void LayoutBracedStack(DrawingContext& dc, FormulaNode& factor, int size) {
    Arguments args(factor);
    int widest = 0, H = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        LayoutArgument(dc, args[i], size);
        widest = std::max(widest, BoxOf(args[i]).W);
        H += BoxOf(args[i]).H + Grown(2, size);
    }
    SetBox(*factor.name, H / 7 + widest, H, H / 2, size);
    SetBox(*factor.First()->name, widest, H, H / 2, size);
}

int DrawBracedStack(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c) {
    Arguments args(factor);
    const MyName& box = *factor.name;
    const int widest = factor.First()->name->W;
    const int braceW = box.W - widest;
    const bool left = factor.First()->Is("#{");
    const int boxTop = top + c - box.B;
    DrawBrace(dc, left ? x : x + widest, boxTop, braceW, box.H, left ? eHalf::Left : eHalf::Right);
    const int gap = Grown(2, box.S);
    int y = boxTop + gap / 2;
    for (std::size_t i = 0; i < args.size(); ++i) {
        DrawArgument(dc, args[i], left ? x + braceW : x, y);
        y += BoxOf(args[i]).H + gap;
    }
    return x + box.W;
}

}  // namespace glyphet
