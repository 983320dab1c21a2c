#include "text/TagVocabulary.h"

namespace {

sTagVocabulary buildVocabulary() {
    sTagVocabulary v;
    // Order matters: callers try the rows in turn, so "#questtabl" stands before "#quest".
    v.TagTable = {
        {"#numberwork", "#end"}, {"#bmplib", "#end"},    {"#estim", "#end"},
        {"#time", "#end"},       {"#zast", "#end"},      {"#delko", "#end"},
        {"#vuz", "#end"},        {"#kaf", "#end"},       {"#spec", "#end"},
        {"#ranva", "#end"},      {"#virsk", "#end"},     {"#them", "#end"},
        {"#questtabl", "#end"},  {"#quest", "#end"},     {"#ris", "#end"},
        {"#math", "#end"},       {"#vars", "#end"},      {"#varn", "#end"},
        {"#maxlength", "#end"},  {"#examname", "#end"},  {"#{", "#}"},
        {"#tabl", "#end"},
    };
    // "#menu" stands twice, as the vocabulary has always listed it; every use of the list
    // asks only whether a word is in it, so the repeat changes nothing.
    v.SingleTags = {"#nrand",    "#name",   "#num",    "#caption",  "#noborder",
                    "#podpis",   "#menu",   "#menu",   "#size",     "#essay",
                    "#input",    "#stand",  "#numinput", "#number", "#varinput",
                    "#choice",   "#show",   "#text",   "#estimtype"};

    // Every opening except "#{" nests inside an "#end" block ("#{" closes with "#}").
    for (const sTeg& row : v.TagTable)
        if (row.open != "#{") v.BlockTags.push_back(row.open);

    // Free text stops at any opening, at the closings of the last three rows, and at any
    // single tag.
    for (const sTeg& row : v.TagTable) v.KnownTags.push_back(row.open);
    for (std::size_t i = v.TagTable.size(); i-- > v.TagTable.size() - 3;)
        v.KnownTags.push_back(v.TagTable[i].close);
    v.KnownTags.insert(v.KnownTags.end(), v.SingleTags.begin(), v.SingleTags.end());
    return v;
}

}  // namespace

const sTagVocabulary& tagVocabulary() {
    static const sTagVocabulary vocabulary = buildVocabulary();
    return vocabulary;
}
