#pragma once
// Runs a parameterised suite once per vector width, the raster code capped
// at that width; widths this processor lacks are skipped.
//
//   class MyLanes : public testing_support::AtEveryVectorWidth {};
//   TEST_P(MyLanes, ...) { ... }
//   VG_AT_EVERY_VECTOR_WIDTH(MyLanes);

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/vector_width.h"

namespace testing_support {

inline constexpr TVectorWidth kVectorWidths[] = {TVectorWidth::Plain, TVectorWidth::Bytes16, TVectorWidth::Avx2,
                                                 TVectorWidth::Avx512};

// "Plain", "Bytes16", "Avx2", "Avx512": the part of the test names.
inline const char* VectorWidthName(TVectorWidth width)
{
    switch (width) {
    case TVectorWidth::Plain:
        return "Plain";
    case TVectorWidth::Bytes16:
        return "Bytes16";
    case TVectorWidth::Avx2:
        return "Avx2";
    case TVectorWidth::Avx512:
        return "Avx512";
    }
    return "Unknown";
}

class AtEveryVectorWidth : public ::testing::TestWithParam<TVectorWidth> {
protected:
    void SetUp() override
    {
        if (GetParam() > ProcessorVectorWidth())
            GTEST_SKIP() << "this processor has no " << VectorWidthName(GetParam()) << " vectors";
        cap_.emplace(GetParam());
    }
    void TearDown() override { cap_.reset(); }

private:
    std::optional<TVectorWidthCap> cap_;
};

}  // namespace testing_support

// How GoogleTest shows a width parameter (found through the enum's namespace).
inline void PrintTo(TVectorWidth width, std::ostream* os) { *os << testing_support::VectorWidthName(width); }

#define VG_AT_EVERY_VECTOR_WIDTH(Suite)                                             \
    INSTANTIATE_TEST_SUITE_P(Widths, Suite, ::testing::ValuesIn(testing_support::kVectorWidths), \
                             [](const ::testing::TestParamInfo<TVectorWidth>& info) { \
                                 return std::string(testing_support::VectorWidthName(info.param)); \
                             })
