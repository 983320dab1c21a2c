#include "tickets/TranslateInput.h"

#include "errors/AppException.h"
#include "errors/Messages.h"
#include "text/TextHelpers.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string_view>
#include <unordered_set>

namespace {

constexpr std::array<char, 6> kDefaultSpecial = {'$', '{', '}', '(', ')', ','};

[[noreturn]] void failExpansion() { Raise(eMessage::AnswerFailure); }

bool isOpening(char c) { return c == '(' || c == '{'; }
bool isClosing(char c) { return c == ')' || c == '}'; }

// The depth change of each byte: +1 for "(" "{", -1 for ")" "}", 0 otherwise.
constexpr std::array<signed char, 256> kDepthStep = [] {
    std::array<signed char, 256> t{};
    t['('] = t['{'] = 1;
    t[')'] = t['}'] = -1;
    return t;
}();

bool startsWithBracket(std::string_view text) { return !text.empty() && isOpening(text.front()); }

// The working list of the expansion: all forms back to back in one buffer, so a round of
// a million short forms costs two allocations rather than a million.
struct FormList {
    std::string text;
    std::vector<std::size_t> ends;  // end offset of each form in `text`

    std::size_t size() const { return ends.size(); }
    std::string_view operator[](std::size_t i) const {
        const std::size_t begin = i == 0 ? 0 : ends[i - 1];
        return std::string_view(text).substr(begin, ends[i] - begin);
    }
    void endForm() { ends.push_back(text.size()); }
};

// The innermost group or choice of an entry: `open` is the first opening bracket that
// reaches a new greatest depth (0 when none does), `close` the first closing bracket at or
// after it (the entry length when none).
struct Group {
    std::size_t open = 0;
    std::size_t close = 0;
};

Group deepestGroup(std::string_view entry) {
    const char* text = entry.data();
    const std::size_t size = entry.size();
    Group g;
    std::ptrdiff_t depth = 0;
    std::ptrdiff_t deepest = 0;
    for (std::size_t k = 0; k < size; ++k) {
        const int step = kDepthStep[static_cast<unsigned char>(text[k])];
        depth += step;
        if (step > 0 && depth > deepest) {
            deepest = depth;
            g.open = k;
        }
    }
    g.close = g.open;
    while (g.close < size && !isClosing(text[g.close])) ++g.close;
    return g;
}

// Calls fn(begin, end) for each alternative of the choice between `open` and `close`. An
// alternative starts one past the previous separator; none starts at or beyond `close`, so
// "{a,}" has one alternative and "{,a}" two.
template <class F>
void forEachAlternative(std::string_view entry, const Group& g, F fn) {
    const char* text = entry.data();
    for (std::size_t begin = g.open + 1; begin < g.close;) {
        std::size_t end = begin;
        while (end < g.close && text[end] != ',') ++end;
        fn(begin, end);
        begin = end + 1;
    }
}

// Calls out(pointer, length) for the runs of [begin, end) left by removing `drop`
// characters. With `pairs` the character after a removed one is kept unexamined, which is
// how an alternative loses its "$": of "$$" only the first goes.
template <class F>
void forEachRun(const char* text, std::size_t begin, std::size_t end, bool (*drop)(char), bool pairs, F out) {
    std::size_t run = begin;
    for (std::size_t k = begin; k < end; ++k) {
        if (!drop(text[k])) continue;
        if (k > run) out(text + run, k - run);
        run = k + 1;
        if (pairs) ++k;
    }
    if (end > run) out(text + run, end - run);
}

bool isDollar(char c) { return c == '$'; }
bool isSeparatorOrDollar(char c) { return c == ',' || c == '$'; }

// What one step of the expansion makes of an entry, worked out before anything is built
// so that the limits are checked against the round's real size.
enum class eStepKind { Group, Choice, Drop };

struct Step {
    Group group;
    eStepKind kind = eStepKind::Drop;
    std::size_t forms = 0;
    std::size_t bytes = 0;
};

// Text after the group's close; a group or choice that is never closed has none, and
// taking it would read past the end, which fails.
std::size_t tailLength(std::string_view entry, const Group& g) {
    if (g.close >= entry.size()) failExpansion();
    return entry.size() - g.close - 1;
}

Step planStep(std::string_view entry) {
    if (entry.empty()) failExpansion();
    Step step;
    step.group = deepestGroup(entry);
    const Group& g = step.group;
    const char at = entry[g.open];
    const auto count = [&step](const char*, std::size_t n) { step.bytes += n; };
    if (at == '(') {
        step.kind = eStepKind::Group;
        step.forms = 1;
        forEachRun(entry.data(), g.open + 1, g.close, isSeparatorOrDollar, false, count);
        if (g.open > 0) step.bytes += g.open + tailLength(entry, g);  // at 0 the tail is dropped
    } else if (at == '{') {
        step.kind = eStepKind::Choice;
        const std::size_t around = g.open + tailLength(entry, g);
        forEachAlternative(entry, g, [&](std::size_t begin, std::size_t end) {
            ++step.forms;
            step.bytes += around;
            forEachRun(entry.data(), begin, end, isDollar, true, count);
        });
    }
    return step;
}

// One step of the expansion on an entry, appending its forms to `out`:
// a group becomes its content without "," and "$" (alone when it opens the entry), a
// choice becomes one form per alternative, anything else is dropped.
void expandOnce(std::string_view entry, const Step& step, FormList& out) {
    const Group& g = step.group;
    const std::string_view before = entry.substr(0, g.open);
    const std::string_view after = g.close < entry.size() ? entry.substr(g.close + 1) : std::string_view();
    const auto append = [&out](const char* run, std::size_t n) { out.text.append(run, n); };
    switch (step.kind) {
    case eStepKind::Group:
        out.text.append(before);
        forEachRun(entry.data(), g.open + 1, g.close, isSeparatorOrDollar, false, append);
        if (g.open > 0) out.text.append(after);
        out.endForm();
        break;
    case eStepKind::Choice:
        forEachAlternative(entry, g, [&](std::size_t begin, std::size_t end) {
            out.text.append(before);
            forEachRun(entry.data(), begin, end, isDollar, true, append);
            out.text.append(after);
            out.endForm();
        });
        break;
    case eStepKind::Drop:
        break;
    }
}

// The next round: every entry expanded once. Sizes are summed first and the round fails
// as soon as it would pass a limit, together with what `used` holds already, so an
// exploding standard never gets its memory.
FormList expandRound(const FormList& list, const sExpansionBudget& used) {
    std::vector<Step> steps;
    steps.reserve(list.size());
    std::size_t forms = 0;
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        steps.push_back(planStep(list[i]));
        forms += steps.back().forms;
        bytes += steps.back().bytes;
        if (forms > cTranslateInput::kMaxForms - used.forms || bytes > cTranslateInput::kMaxFormBytes - used.bytes)
            failExpansion();
    }
    FormList next;
    next.text.reserve(bytes);
    next.ends.reserve(forms);
    for (std::size_t i = 0; i < list.size(); ++i) expandOnce(list[i], steps[i], next);
    return next;
}

// The working list starts as the rest alone; rounds go on while its last entry opens
// with a bracket.
FormList expandForms(std::string rest, sExpansionBudget& used) {
    FormList list;
    list.text = std::move(rest);
    list.endForm();
    while (list.size() > 0 && startsWithBracket(list[list.size() - 1])) {
        used.work += list.text.size() + list.size();
        if (used.work > cTranslateInput::kMaxExpansionWork) failExpansion();
        list = expandRound(list, used);
    }
    return list;
}

// The way back from the working characters to the written ones: each slot's current
// character becomes the slot's default, the lowest slot winning.
struct MapBack {
    std::array<char, 256> to;  // filled only when some slot is rebound
    bool identity = true;

    explicit MapBack(const std::array<char, 6>& special) {
        if (special == kDefaultSpecial) return;
        for (int c = 0; c < 256; ++c) to[c] = static_cast<char>(c);
        for (std::size_t slot = special.size(); slot-- > 0;)
            to[static_cast<unsigned char>(special[slot])] = kDefaultSpecial[slot];
        for (int c = 0; c < 256; ++c) identity = identity && to[c] == static_cast<char>(c);
    }
    char operator()(char c) const { return to[static_cast<unsigned char>(c)]; }

    std::string apply(std::string_view form) const {
        std::string result(form);
        if (!identity)
            for (char& c : result) c = (*this)(c);
        return result;
    }
    // Whether `form`, mapped back, equals `answer`; builds nothing.
    bool matches(std::string_view form, std::string_view answer) const {
        if (identity) return form == answer;
        return form.size() == answer.size() &&
               std::equal(form.begin(), form.end(), answer.begin(),
                          [this](char f, char a) { return (*this)(f) == a; });
    }
};

// Runs `body`, turning any failure other than our own (63) into it, allocation failures
// included.
template <class F>
auto guarded(F body) {
    try {
        return body();
    } catch (const ETranslateInputException&) {
        throw;
    } catch (const std::exception&) {
        failExpansion();
    }
}

}  // namespace

std::string cTranslateInput::Normalise(const std::string& text) {
    std::string result = LowerCase(text);
    result.erase(std::remove(result.begin(), result.end(), ' '), result.end());
    return result;
}

std::string cTranslateInput::DecodeEntities(const std::string& text) {
    return ReplaceAll(ReplaceAll(ReplaceAll(text, "&lt;", "<"), "&gt;", ">"), "&#x0023;", "#");
}

std::string cTranslateInput::PrepareRest(std::string text) {
    // Key prefix: "key" ... "end", the "end" starting between 3 and the length minus 4.
    std::string key;
    std::string rest;
    if (text.size() > 5 && text.compare(0, 3, "key") == 0) {
        std::size_t end = std::string::npos;
        for (std::size_t p = 3; p + 4 <= text.size(); ++p) {
            if (text.compare(p, 3, "end") == 0) {
                end = p;
                break;
            }
        }
        if (end != std::string::npos) {
            key = text.substr(3, end - 3);
            rest = text.substr(end + 3);
        } else {
            key = text.substr(3, text.size() - 6);  // no "end": the key stops 3 short, no rest
        }
    } else {
        rest = std::move(text);
    }

    // Rebinding: a current special character takes the character two places on.
    special_ = kDefaultSpecial;
    for (std::size_t i = 0; i < key.size(); ++i) {
        while (i < key.size() && key[i] == ' ') ++i;
        if (i == key.size()) break;
        for (std::size_t slot = 0; slot < special_.size(); ++slot) {
            if (key[i] != special_[slot]) continue;
            if (i + 2 >= key.size()) failExpansion();
            special_[slot] = key[i + 2];
            i += 2;
            break;
        }
    }

    // Rebound slots swap with their defaults, so the expansion sees default characters
    // only and the written default characters wait under the slot's character.
    for (std::size_t slot = 0; slot < special_.size(); ++slot) {
        const char written = special_[slot];
        const char standard = kDefaultSpecial[slot];
        if (written == standard) continue;
        for (char& c : rest) {
            if (c == standard)
                c = written;
            else if (c == written)
                c = standard;
        }
    }

    if (rest.find("{}") != std::string::npos) rest = ReplaceAll(rest, "{}", "");
    if (rest.size() > kMaxFormBytes) failExpansion();
    return rest;
}

std::vector<std::string> cTranslateInput::Expand(const std::string& text) {
    return guarded([&] {
        sExpansionBudget own;
        sExpansionBudget& used = budget_ ? *budget_ : own;
        std::string rest = PrepareRest(text);
        if (used.forms >= kMaxForms || used.bytes >= kMaxFormBytes || rest.size() > kMaxFormBytes - used.bytes)
            failExpansion();
        const MapBack back(special_);
        std::vector<std::string> result;
        if (!startsWithBracket(rest)) {
            result.push_back(back.apply(rest));
        } else {
            const FormList forms = expandForms(std::move(rest), used);
            std::unordered_set<std::string_view> seen;
            seen.reserve(forms.size());
            result.reserve(forms.size());
            for (std::size_t i = 0; i < forms.size(); ++i)
                if (seen.insert(forms[i]).second) result.push_back(back.apply(forms[i]));
        }
        // What this expansion keeps counts against the ticket's later standards.
        used.forms += result.size();
        for (const std::string& form : result) used.bytes += form.size() + 1;
        return result;
    });
}

bool cTranslateInput::Compare(const std::string& student, const std::string& standard) {
    if (student.empty()) return false;
    return guarded([&] {
        // Membership does not depend on duplicates, so the working list is searched as is.
        std::string rest = PrepareRest(Normalise(standard));
        const std::string answer = Normalise(student);
        const MapBack back(special_);
        if (!startsWithBracket(rest)) return back.matches(rest, answer);
        sExpansionBudget own;
        const FormList forms = expandForms(std::move(rest), budget_ ? *budget_ : own);
        for (std::size_t i = 0; i < forms.size(); ++i)
            if (back.matches(forms[i], answer)) return true;
        return false;
    });
}
