#pragma once
// The style table: style n (1..171) is Effects[n], its display name and its
// transition procedure. Entry 0 is unused (style 0 is drawn by the host).
// Built once from the names and the rows of every transition family, which
// together give each style its procedure; constant afterwards, read from any
// thread.

#include <array>
#include <string>

#include "picture_show/transitions/transition_contract.h"

inline constexpr int kStyleCount = 171;

struct TEffect {
    const char* Name;
    TEffectProc Proc;
};

const std::array<TEffect, kStyleCount + 1>& Effects();
