/*
 * Writes short Pascal fragments of three sorting methods and three integration methods, with
 * letters drawn at random so that the same method looks different each time. For sorting, the
 * letters and a loop form are drawn first and then handed to one of the writers; the integration
 * writer draws its own letters and picks the method itself. Each writer appends its finished text
 * to the caller's string. The letters of one fragment must all differ, or two variables would
 * merge into one.
 */
#include "taskforge/CodeFragments.h"

#include "taskforge/MMixNum.h"

namespace {

// The letter pools used together in a fragment share no letter, so only draws from the same pool
// can clash. The draw limits below follow the pool lengths: nine letters here, six for the
// indices.
constexpr const char* kArrayLetters = "abcdefxyz";
constexpr const char* kIndexLetters = "ijklmn";
// No "f": that letter is the integrated function.
constexpr const char* kIntegrationLetters = "abcdeghrst";
constexpr const char* kArgumentLetters = "xyz";

std::string Letter(const char* pool, std::int32_t v) { return std::string(1, pool[v]); }

// The piece of a loop form from a table of three forms.
const std::string& Of(const GSortingLetters& letters, const std::array<std::string, 3>& pieces) {
    // The result refers into the table, which the writers pass as a temporary. It must be copied
    // or joined within the same expression, as they do. The form's number is the index, so the
    // pieces stand in the order for, while, repeat.
    return pieces[static_cast<std::size_t>(letters.form)];
}

}  // namespace

GSortingLetters DrawSortingLetters(GRandom& random) {
    random.SeedFromClock();
    std::int32_t i = 0, j = 0;
    // The array and the record variable come from the same pool, so equal draws are thrown away
    // and both are drawn again.
    do {
        i = random.Below(9);
        j = random.Below(9);
    } while (i == j);
    GSortingLetters letters{Letter(kArrayLetters, i), Letter(kArrayLetters, j), {}, eLoopForm::For};
    // One run over the six letters serves all the indices, where separate draws could repeat a
    // letter.
    MMixNum indices(random, 6, 0);
    for (std::string& index : letters.index) index = Letter(kIndexLetters, indices.Next());
    // Replaces the placeholder form set above; the limit 3 matches the three pieces of each table.
    letters.form = static_cast<eLoopForm>(random.Below(3));
    return letters;
}

// Bubble sort from the far end: a pass carries the smallest remaining key down to place P-1. Keys
// 3 1 2 become 1 3 2 in the pass with P = 2, and 1 2 3 in the pass with P = 3.
void WriteExchange(const GSortingLetters& letters, GString& code) {
    const std::string &X = letters.array, &T = letters.record;
    const std::string &P = letters.index[0], &Q = letters.index[1], &N = letters.index[3];
    const std::string outerHead = Of(letters, {"for " + P + ":=2 to " + N + " do begin",
                                               P + ":=2\nwhile " + P + "<=" + N + " do begin", P + ":=2;\nrepeat"});
    const std::string innerHead =
        "    " + Of(letters, {"for " + Q + ":=" + N + " downto " + P + " do",
                              Q + ":=" + N + "\n    while " + Q + ">=" + P + " do begin", Q + ":=" + N + ";\n    repeat"});
    // The for form has no "begin" after its inner head, as the body is a single if statement, so
    // there is nothing to close and its tail is blank. The other two must also step the index
    // themselves.
    const std::string innerTail =
        "    " + Of(letters, {" ", Q + ":=" + Q + "-1;\n    end;", Q + ":=" + Q + "-1;\n    until " + Q + "<" + P + ";"});
    const std::string outerTail = Of(letters, {"end;", "    " + P + ":=" + P + "+1;\nend;",
                                               "    " + P + ":=" + P + "+1;\nuntil " + P + ">" + N + ";"});
    const std::string body = "        if " + X + "[" + Q + "-1].key>" + X + "[" + Q + "].key then begin\n            " +
                             T + ":=" + X + "[" + Q + "-1];\n            " + X + "[" + Q + "-1]:=" + X + "[" + Q +
                             "];\n            " + X + "[" + Q + "]:=" + T + ";\n        end;";
    code.AppendText(outerHead + "\n" + innerHead + "\n" + body + "\n" + innerTail + "\n" + outerTail);
}

void WriteSelection(const GSortingLetters& letters, GString& code) {
    const std::string &X = letters.array, &T = letters.record;
    const std::string &I = letters.index[0], &J = letters.index[1], &K = letters.index[2], &N = letters.index[3];
    const std::string outerHead = Of(letters, {"for " + I + ":=1 to " + N + "-1 do begin",
                                               I + ":=1;\nwhile " + I + "<=" + N + "-1 do begin", I + ":=1;\nrepeat"});
    const std::string innerHead = Of(letters, {"for " + J + ":=" + I + "+1 to " + N + " do",
                                               J + ":=" + I + "+1;\n    while " + J + "<=" + N + " do begin",
                                               J + ":=" + I + "+1;\n    repeat"});
    const std::string innerTail = Of(letters, {" ", "    " + J + ":=" + J + "+1;\n    end;",
                                               "    " + J + ":=" + J + "+1;\n    until " + J + ">" + N + ";"});
    const std::string outerTail = Of(letters, {"end;", "    " + I + ":=" + I + "+1;\nend;",
                                               "    " + I + ":=" + I + "+1;\nuntil " + I + "=" + N + ";"});
    code.AppendText(outerHead + "\n    " + K + ":=" + I + ";\n    " + T + ":=" + X + "[" + I + "];\n    " + innerHead +
                    "\n        if " + X + "[" + J + "].key<" + T + ".key then begin\n            " + K + ":=" + J +
                    ";\n            " + T + ":=" + X + "[" + J + "];\n        end;\n    " + innerTail + "\n    " + X +
                    "[" + K + "]:=" + X + "[" + I + "];\n    " + X + "[" + I + "]:=" + T + ";\n" + outerTail);
}

// Only the outer loop follows the drawn form; the inner one is a while loop in all three. It
// shifts larger records up one place until T fits. Keys 1 3 2 with I = 3: T = 2, the 3 moves to
// place 3, J drops to 1, and T goes to place 2.
void WriteInsertion(const GSortingLetters& letters, GString& code) {
    const std::string &X = letters.array, &T = letters.record;
    const std::string &I = letters.index[0], &J = letters.index[1], &N = letters.index[2];
    const std::string outerHead = Of(letters, {"for " + I + ":=2 to " + N + " do begin",
                                               I + ":=2;\nwhile " + I + "<=" + N + " do begin", I + ":=2;\nrepeat"});
    const std::string outerTail = Of(letters, {"end;", "    " + I + ":=" + I + "+1;\nend;",
                                               "    " + I + ":=" + I + "+1;\nuntil " + I + ">" + N + ";"});
    code.AppendText(outerHead + "\n    " + T + ":=" + X + "[" + I + "];\n    " + J + ":=" + I + "-1;\n    while(" + T +
                    ".key<" + X + "[" + J + "].key) do begin\n        " + X + "[" + J + "+1]:=" + X + "[" + J +
                    "];\n        " + J + ":=" + J + "-1;\n    end;\n    " + X + "[" + J + "+1]:=" + T + ";\n" +
                    outerTail);
}

// Returns the number of the method written, which the caller uses as an index into its table of
// names, so the cases below must keep the order of that table.
std::int32_t WriteIntegration(GRandom& random, GString& code) {
    MMixNum run(random, 6, 0);
    const std::string I = Letter(kIndexLetters, run.Next());
    const std::string M = Letter(kIndexLetters, run.Next());  // the loop bound, the number of steps
    // The run has six values and the next group alone takes five, so it is mixed anew. A number
    // used for an index letter may come again, as it now picks from another pool.
    run.Shuffle();
    const std::string A = Letter(kIntegrationLetters, run.Next());
    const std::string B = Letter(kIntegrationLetters, run.Next());
    const std::string H = Letter(kIntegrationLetters, run.Next());
    const std::string D = Letter(kIntegrationLetters, run.Next());
    const std::string S = Letter(kIntegrationLetters, run.Next());
    run.Shuffle();
    // The run holds 0 to 5; each of the three argument letters stands for two of them.
    const std::string Z = Letter(kArgumentLetters, run.Next() % 3);
    const std::int32_t r = random.Below(3);
    switch (r) {
    // Central rectangles: the argument starts half a step in. For f(x) = x from 0 to 4 in 4 steps,
    // H = 1 and the points 0.5, 1.5, 2.5, 3.5 sum to 8.
    case 0:
        code.AppendText(S + ":=0;\n" + H + ":=(" + B + "-" + A + ")/" + M + ";\n" + Z + ":=" + A + "+" + H + "/2;\nfor " + I +
                        ":=1 to " + M + " do begin\n    " + S + ":=" + S + "+f(" + Z + ");\n    " + Z + ":=" + Z +
                        "+" + H + ";\nend;\n" + S + ":=" + S + "*" + H + ";");
        break;
    // Trapezoids: the ends count half and the loop adds the M-1 inner points. The same example
    // gives (0+4)/2 + 1 + 2 + 3 = 8.
    case 1:
        code.AppendText(S + ":=(f(" + A + ")+f(" + B + "))/2;\n" + H + ":=(" + B + "-" + A + ")/" + M + ";\n" + Z + ":=" + A +
                        "+" + H + ";\nfor " + I + ":=1 to " + M + "-1  do begin\n    " + S + ":=" + S + "+f(" + Z +
                        ");\n    " + Z + ":=" + Z + "+" + H + ";\nend;\n" + S + ":=" + S + "*" + H + ";\n");
        break;
    // Simpson's rule with D as half a step. The usual weights 1, 4, 2 are halved, hence the final
    // H/3 in place of H/6. For f(x) = x*x from 0 to 2 in 2 steps: 2 + 0.5 before the loop, 1 + 4.5
    // in it, and 8/3 at the end.
    default:
        code.AppendText(H + ":=(" + B + "-" + A + ")/" + M + ";\n" + D + ":=" + H + "/2; " + Z + ":=" + A + ";\n" + S + ":=(f(" +
                        A + ")+f(" + B + "))/2+2*f(" + A + "+" + D + ");\nfor " + I + ":=1 to " + M +
                        "-1 do begin\n    " + Z + ":=" + Z + "+" + H + ";\n    " + S + ":=" + S + "+f(" + Z +
                        ")+2*f(" + Z + "+" + D + ");\nend;\n" + S + ":=" + S + "*" + H + "/3;");
        break;
    }
    return r;
}
