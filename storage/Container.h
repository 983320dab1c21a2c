#pragma once
// The container format in which the program keeps its data files (exam sources, page
// templates, exam lists, protocols, the help-file record):
//
//   offset   size  field
//   0        4     header word 1 (fixed)
//   4        4     header word 2 (fixed; seeds the filler)
//   8        80    filler: 20 values of the program's generator seeded with header word 2
//   88       4     N, the number of checksum words
//   92       4     checksum block size
//   96       4N    checksum words (sums over the stored bytes)
//   96+4N    4     signature length, 22
//   100+4N   22    signature "KARVO-DELKO-RANVA-2002"
//   122+4N   4     scrambling seed (".bst" files)
//   126+4N   4     reserved
//   130+4N   4     L, the length of the stored text
//   134+4N   L     stored text, scrambled by the kind of the file's extension
//
// All words are 32-bit little-endian. Every failure is an EReadExamException with its number.

#include "storage/BstStream.h"
#include "storage/CryptSettings.h"

#include <string>
#include <string_view>

// What reading a container takes besides the file: the installation's cipher settings and
// the run's memory of the bst stream that decoded the last ".bst" text (see bstDecode).
struct sContainerCodec {
    const sCryptSettings* crypt;  // never null
    eBstStream lastStream = eBstStream::None;
};

// The checked and unscrambled text of a container, or for a ".so" or ".dll" path the exam
// source its generator plug-in produces. A path of no known kind that passes every check
// gives the text "temp".
std::string readContainer(const std::string& path, sContainerCodec& codec);

// The same for container bytes already in memory; `path` names the kind and the messages.
std::string unpackContainer(const std::string& bytes, const std::string& path, sContainerCodec& codec);

// The bytes of a complete container of `text`, scrambled by the path's kind. Throws
// EReadExamException (13) naming `path` for a text too short to be read back.
std::string packContainer(const std::string& path, const std::string& text, const sCryptSettings& crypt);

// Replaces the file with packContainer's bytes; the old file stays as it was when writing
// fails (13).
void writeContainer(const std::string& path, const std::string& text, const sCryptSettings& crypt);

// The whole file, unchecked (plain ".txt" exam sources and other plain files).
std::string readPlainFile(const std::string& path);

// Writes `bytes` to the file `path` as the platform's file writer does; throws
// EReadExamException (13), with the system's reason after it, when it cannot.
void writePlainFile(const std::string& path, std::string_view bytes);
