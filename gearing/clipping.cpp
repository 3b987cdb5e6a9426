#include "clipping.h"

#include <algorithm>
#include <cmath>

namespace korvanti {

namespace {
int Clamped(std::int64_t v) {
    return int(std::clamp(v, -kSafeCoordinate, kSafeCoordinate));
}

// The point at parameter t of the line, rounded to a pixel inside the safe range.
int At(std::int64_t from, long double delta, long double t) {
    return Clamped(std::int64_t(std::nearbyintl(from + t * delta)));
}
}  // namespace

void SafeLine(Canvas& canvas, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    // Liang-Barsky: the part of the segment with parameter t0 ≤ t ≤ t1 lies inside the range.
    // The differences are exact in long double, whose significand holds 64 bits.
    const long double dx = (long double)(x1 - x0), dy = (long double)(y1 - y0);
    long double t0 = 0, t1 = 1;
    const auto keep = [&](long double p, long double q) {
        // Inside where p·t ≤ q.
        if (p == 0) return q >= 0;
        const long double t = q / p;
        if (p < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return t0 <= t1;
    };
    const long double s = kSafeCoordinate;
    if (!keep(-dx, (long double)x0 + s) || !keep(dx, s - (long double)x0) ||
        !keep(-dy, (long double)y0 + s) || !keep(dy, s - (long double)y0))
        return;
    if (t0 == 0)
        canvas.MoveTo(int(x0), int(y0));
    else
        canvas.MoveTo(At(x0, dx, t0), At(y0, dy, t0));
    if (t1 == 1)
        canvas.LineTo(int(x1), int(y1));
    else
        canvas.LineTo(At(x0, dx, t1), At(y0, dy, t1));
}

void SafeRectangle(Canvas& canvas, std::int64_t left, std::int64_t top, std::int64_t right,
                   std::int64_t bottom) {
    canvas.Rectangle(Clamped(left), Clamped(top), Clamped(right), Clamped(bottom));
}

}  // namespace korvanti
