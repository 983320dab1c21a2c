#pragma once
// The pictures of the protocol's printable copy, carried inside the copy itself so that it
// prints without the image folder.

#include <string>

// `html` with every "<img" element's source made "images/" + the picture's file name and the
// picture file's bytes inserted right after the element's ">", followed by "</img>". Each
// NUL byte of a picture is written as the sixteen bytes 0x01 ... 0x10. A picture that cannot
// be read embeds nothing but "</img>". A "file://" source is read as the path of that
// address (platform/FileAddress.h).
std::string InlineImages(std::string html);
