#pragma once
// The image tags of the run's formula and picture images, and their rescaling. A tag starts
// "<img id=\"" + prefix + N + "\" src=\"" + the file address (platform/FileAddress.h) of
// image N + "\"", then the kind's own attributes up to its sizes, "width=\"W\" height=\"H\"",
// the image's text alternative " alt=\"...\"" and the rest of the kind's attributes. Rescaling recognises exactly the tags this run
// wrote: a number the run has given out and that image's address right after it, so that a
// question text holding such words is left alone.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

struct sImageTagForm {
    const char* prefix;       // "frml", "pic"
    const char* beforeSize;   // the attributes between src and width
    const char* afterSize;    // the attributes after height, through the tag's end
};

struct sShownSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The tag of image `number` with the file `file` shown at `size`; `alternative` (what the
// image shows, as plain text) is escaped for the attribute.
std::string ImageTag(const sImageTagForm& form, std::size_t number, const std::string& file, sShownSize size,
                     const std::string& alternative);

// `text` with the sizes of every tag of the run's images 0 to count - 1 replaced by
// newSize(N); `fileOf(N)` is image N's file. Raises what newSize raises.
std::string RescaleImageTags(const std::string& text, const sImageTagForm& form, std::size_t count,
                             const std::function<std::string(std::size_t)>& fileOf,
                             const std::function<sShownSize(std::size_t)>& newSize);
