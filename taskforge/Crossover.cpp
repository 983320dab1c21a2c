// The crossover question: two parent bit strings, the children of one cut, and every cut
// point that gives those children.

#include "taskforge/Crossover.h"

#include "taskforge/Builders.h"
#include "taskforge/Generators.h"

namespace {

// The byte as eight "0"/"1" characters, most significant bit first.
std::string Bits(std::int32_t byte) {
    // Each shift brings one bit down to the lowest place, where the mask isolates it, so 5 gives
    // "00000101".
    std::string bits;
    for (int bit = 7; bit >= 0; --bit) bits += (byte >> bit & 1) ? '1' : '0';
    return bits;
}

}  // namespace

// Bit strings 11110000 and 00001111 cut at k = 3 give 11101111 and 00010000. substr throws
// std::out_of_range if k is past the end of a parent.
GChildren Children(const std::string& p1, const std::string& p2, std::size_t k) {
    return {p1.substr(0, k) + p2.substr(k), p2.substr(0, k) + p1.substr(k)};
}

bool SameChildren(const GChildren& a, const GChildren& b) {
    // The swapped order does occur: parents that differ only in their fourth character trade
    // children between the cuts at 3 and at 4.
    return a == b || (a.first == b.second && a.second == b.first);
}

void GenCrossover(Math1Exam& exam, GRandom& random) {
    const std::string p1 = Bits(random.Below(256));
    const std::string p2 = Bits(random.Below(256));
    // k is 2 to 6, the same range the variants below cover, so at least one variant is right.
    // Changing one range without the other can leave the menu without a right answer.
    const auto k = static_cast<std::size_t>(2 + random.Below(5));
    const auto children = Children(p1, p2, k);

    GString text(QuestionTextCapacity);
    text.AppendText("Даны две битовые строки ").AppendText(p1).AppendText(" и ").AppendText(p2);
    text.AppendText(". При работе генетического алгоритма эти строки были подвергнуты операции скрещивания. "
                    "Определить все возможные точки сечения, если в результате были получены следующие две строк: ");
    text.AppendText(children.first).AppendText(" и ").AppendText(children.second);

    std::vector<GString> variants;
    for (std::size_t t = 2; t <= 6; ++t) {
        const std::string name = std::to_string(t);
        // Comparing children rather than t with k also accepts cuts that merely have the same
        // effect; equal parents make all five variants right.
        if (SameChildren(Children(p1, p2, t), children))
            variants.push_back(GVars(name));
        else
            variants.push_back(GVarn(name));
    }
    exam.AddTicket(GMenu(GQuestTabl(text.text()), variants));
}
