#pragma once
// The fixed tag vocabulary of the exam source language, built once on first use and
// never changed afterwards.

#include <string>
#include <vector>

struct sTeg {
    std::string open;
    std::string close;
};

struct sTagVocabulary {
    std::vector<sTeg> TagTable;            // the 22 block tags with their closing tags
    std::vector<std::string> SingleTags;   // tags without a closing tag
    std::vector<std::string> BlockTags;    // openings that nest inside "#end" blocks
    std::vector<std::string> KnownTags;    // every tag that ends free text
};

const sTagVocabulary& tagVocabulary();
