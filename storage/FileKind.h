#pragma once
// How a stored file is scrambled, decided by the extension of its path.

#include <string>

enum class eScrambling {
    None,         // not a known container kind
    BlockCipher,  // IDEA with the key of `cipherKey`
    Avt,          // weighted-sum encoding
    Bst,          // XOR byte stream
    Generator,    // not a container: a generator plug-in that produces an exam source
};

struct sFileKind {
    eScrambling scrambling;
    int cipherKey;  // 0 to 4 for BlockCipher
};

// The text from the last full stop to the end of the path, in small letters.
std::string fileExtension(const std::string& path);

sFileKind fileKindOf(const std::string& path);
