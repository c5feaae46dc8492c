#pragma once
// Each transition family hands the style table its rows: style number and
// procedure. One function per family file.

#include <span>

#include "picture_show/transitions/transition_contract.h"

std::span<const TStyleProcRow> ExpandSlideAppearRows();   // expand_slide_appear.cpp
std::span<const TStyleProcRow> RevealQuarterRows();       // reveal_quarters.cpp
std::span<const TStyleProcRow> UnrollBuildUpRows();       // unroll_build_up.cpp
std::span<const TStyleProcRow> BarRows();                 // bars.cpp
std::span<const TStyleProcRow> CurvedEllipticRows();      // curved_elliptic.cpp
std::span<const TStyleProcRow> ShredSpeckleRows();        // shreds_speckles.cpp
std::span<const TStyleProcRow> ShapeShredRows();          // shape_shreds.cpp
std::span<const TStyleProcRow> PolygonRows();             // polygons.cpp
std::span<const TStyleProcRow> SweepRotationRows();       // sweeps_rotations.cpp
std::span<const TStyleProcRow> PixelTransitionRows();     // pixel_transitions.cpp
std::span<const TStyleProcRow> PivotRows();               // pivots.cpp
std::span<const TStyleProcRow> BlindRectangleRows();      // blinds_rectangles.cpp
std::span<const TStyleProcRow> PushRows();                // pushes.cpp
