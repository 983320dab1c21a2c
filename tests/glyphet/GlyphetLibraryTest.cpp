// The built libglyphet.so as the program loads it: by dlopen, with its three exports.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "glyphet/Glyphet.h"
#include "platform/gdi/DeviceContext.h"

namespace {

using SizeFormula = std::int32_t (*)(std::int32_t, std::int32_t, cDeviceContext*, std::int32_t, std::uint32_t, const char*);
using ShowFormula = SizeFormula;
using ShowFormulaJpg = std::int32_t (*)(const char*, std::uint32_t, std::int32_t, const char*);

// The exports are found by name and called through pointers, and the box they give is compared
// with that of the directly called MSizeFormula.
TEST(GlyphetLibrary, LoadsAndDrawsThroughItsExports) {
    // RTLD_NOW makes an unresolved symbol fail here instead of at the first call that needs it.
    void* library = dlopen((std::string(VARNIX_TREE_DIR) + "libglyphet.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto size = reinterpret_cast<SizeFormula>(dlsym(library, "MSizeFormula"));
    auto show = reinterpret_cast<ShowFormula>(dlsym(library, "MShowFormula"));
    auto jpg = reinterpret_cast<ShowFormulaJpg>(dlsym(library, "MShowFormulaJpg"));
    ASSERT_TRUE(size != nullptr && show != nullptr && jpg != nullptr);
    // The mangled name of glyphet::ParseFormula: the parser must stay hidden, so that the C++
    // internals are no part of the library's interface.
    EXPECT_EQ(dlsym(library, "_ZN7glyphet12ParseFormulaESt17basic_string_viewIcSt11char_traitsIcEEPSt6vectorINSt7__cxx1112basic_stringIcS2_SaIcEEESaIS9_EE"), nullptr);

    cDeviceContext measuring;
    // The width is in the low 16 bits and the height in the high 16: 0x001E0028 is 40 wide and 30
    // tall. The unsigned cast keeps the shift from spreading a sign bit.
    const auto box = static_cast<std::uint32_t>(size(0, 0, &measuring, 16, kBlack, "a/b+sqrt(x)"));
    EXPECT_EQ(box, static_cast<std::uint32_t>(MSizeFormula(0, 0, &measuring, 16, kBlack, "a/b+sqrt(x)")));
    const int W = static_cast<int>(box & 0xFFFF), H = static_cast<int>(box >> 16);
    ASSERT_GT(W, 0);
    cDeviceContext bitmap(W + 16, H + 8);
    EXPECT_EQ(show(8, 4, &bitmap, 13, kBlack, "a/b+sqrt(x)"), 1);
    bool ink = false;
    for (int y = 0; y < bitmap.height() && !ink; ++y)
        for (int x = 0; x < bitmap.width() && !ink; ++x) ink = bitmap.GetPixel(x, y) != kWhite;
    EXPECT_TRUE(ink);
    const std::string path = ::testing::TempDir() + "glyphet_library.jpg";
    EXPECT_EQ(jpg(path.c_str(), kBlack, 16, "x"), 1);
    std::remove(path.c_str());
    // Unloading comes last, since the three function pointers are invalid after it.
    dlclose(library);
}

}  // namespace
