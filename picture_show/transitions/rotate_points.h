#pragma once
// Turns points in place about the pivot (cx, cy) by `angle` radians; a
// positive angle turns clockwise on screen (y grows downward). Each new
// coordinate is rounded to the nearest integer, halves to even, from an
// extended-precision product; sine and cosine are taken once per call.

#include <cstdint>
#include <span>

#include "platform/region.h"

void RotatePoints(std::span<TPoint> points, std::int32_t cx, std::int32_t cy, long double angle);
